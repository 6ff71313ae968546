#pragma once
// The "Platforms" rollout: slopes and material IDs of the selected platforms.
#include "terrain/entry_list_dlg_proc.h"
#include "terrain/platform_list_view.h"

class PlatformListDlgProc : public EntryListDlgProc {
public:
    PlatformListDlgProc();

private:
    PlatformListView platformView;
};
