#pragma once
// A module's resources: the string table and the dialog templates of its resource script, which
// rc2cpp turns into the constant tables below. A module hands its tables to the loader through one
// static ModuleResourceRegistration, keyed by the module's handle; calls that take a module handle
// and a resource ID (LoadStringW, dialog creation) find them here.
#include <span>
#include "windows.h"

// One string-table entry: `length` characters, then a terminating zero.
struct ResourceString {
    WORD id;
    const wchar_t* text;
    UINT length;
};

// One control of a dialog template, as the template statement gave it.
struct DialogItemResource {
    const wchar_t* windowClass;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX" or a registered class
    const wchar_t* text;         // caption; empty when the statement has none
    DWORD id;                    // a 16-bit value in a DIALOG template, 32-bit in a DIALOGEX one
    DWORD style;                 // WS_CHILD | WS_VISIBLE and the statement's own defaults included
    DWORD exStyle;
    short x, y, cx, cy;          // dialog units
};

// One dialog template.
struct DialogResource {
    WORD id;
    bool extended;               // DIALOGEX
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;          // dialog units
    const wchar_t* caption;      // empty when the template has no CAPTION
    WORD pointSize;              // 0 when the template has no FONT
    const wchar_t* faceName;     // empty when the template has no FONT
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::span<const DialogItemResource> items;
};

// All resources of one module: strings sorted by ID, dialogs sorted by ID.
struct ModuleResources {
    std::span<const ResourceString> strings;
    std::span<const DialogResource> dialogs;
};

// Makes `resources` the resource section of `module`. FALSE when the module already has one or
// either argument is null.
BOOL RegisterModuleResources(HINSTANCE module, const ModuleResources* resources);
// Drops the module's resource section if it is `resources`.
void UnregisterModuleResources(HINSTANCE module, const ModuleResources* resources);

// A static object in a module that registers the module's resources while the module is being
// loaded and withdraws them when it is unloaded; the module is the one holding the tables.
class ModuleResourceRegistration {
public:
    explicit ModuleResourceRegistration(const ModuleResources& resources);
    ~ModuleResourceRegistration();
    ModuleResourceRegistration(const ModuleResourceRegistration&) = delete;
    ModuleResourceRegistration& operator=(const ModuleResourceRegistration&) = delete;

private:
    HINSTANCE module;
    const ModuleResources* resources;
};

// The string-table entry `id` of `module`, or null when the module or the entry is missing.
const ResourceString* FindStringResource(HINSTANCE module, WORD id);
// Whether the string table of `module` holds any entry of the block of sixteen IDs that holds `id`.
// The table is stored by such blocks, each with all sixteen texts, the missing ones empty.
bool HasStringBlock(HINSTANCE module, WORD id);
// The dialog template `name` (an integer resource, MAKEINTRESOURCEW) of `module`, or null.
const DialogResource* FindDialogResource(HINSTANCE module, LPCWSTR name);
