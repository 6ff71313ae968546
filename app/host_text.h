#pragma once
// Host strings as the terminal and the error messages show them.
#include <string>
#include "host_strings.h"
#include "inode.h"

// UTF-8 of a host string that may be null (a descriptor may answer no name).
inline std::string Utf8(const MCHAR* text) { return text ? ToUtf8(MSTR(text)) : std::string(); }
// A node's name in double quotes, as lists show names.
inline std::string QuotedName(INode* node) { return std::string(1, '"').append(Utf8(node->GetName())).append(1, '"'); }
