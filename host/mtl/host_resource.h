#pragma once
// IDs of the host's own resources (host_dialogs.rc): the rollouts the host itself shows in the
// material editor.
#define IDS_TEXOUT_TITLE 1001

#define IDD_TEXOUT 1001
#define IDC_OUTPUT_AMOUNT_EDIT 1010
#define IDC_OUTPUT_AMOUNT_SPIN 1011
#define IDC_OUTPUT_INVERT 1012
