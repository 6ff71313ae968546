#pragma once
// A string table registered under a made-up module handle for one test's life.
#include <string>
#include <utility>
#include <vector>
#include "module_resources.h"

class FakeModuleStrings {
public:
    // Entries by ID, in ascending ID order.
    explicit FakeModuleStrings(std::vector<std::pair<WORD, std::wstring>> entries) : texts(std::move(entries)) {
        for (const auto& [id, text] : texts) strings.push_back({id, text.c_str(), static_cast<UINT>(text.size())});
        resources.strings = strings;
        RegisterModuleResources(Handle(), &resources);
    }
    ~FakeModuleStrings() { UnregisterModuleResources(Handle(), &resources); }
    FakeModuleStrings(const FakeModuleStrings&) = delete;
    FakeModuleStrings& operator=(const FakeModuleStrings&) = delete;

    // The object's own address: unique while it lives, and no real module's.
    HINSTANCE Handle() const { return reinterpret_cast<HINSTANCE>(const_cast<FakeModuleStrings*>(this)); }

private:
    std::vector<std::pair<WORD, std::wstring>> texts;
    std::vector<ResourceString> strings;
    ModuleResources resources;
};
