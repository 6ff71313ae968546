#pragma once
// Windows whose procedures write down every message they receive, so that a test can compare the
// order of messages with the order Windows sends them in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>
#include <windows.h>

namespace message_log {

struct Entry {
    std::string window;  // the name the test gave the window
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const Entry& other) const { return window == other.window && message == other.message; }
};

inline std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

inline std::map<HWND, std::string>& Names() {
    static std::map<HWND, std::string> names;
    return names;
}

inline std::string NameOf(HWND hwnd) {
    auto it = Names().find(hwnd);
    return it == Names().end() ? "?" : it->second;
}

// The messages of one kind only, or of every kind except the ones that go with each mouse move.
inline std::vector<Entry> Only(std::initializer_list<UINT> messages) {
    std::vector<Entry> out;
    for (const Entry& e : Entries())
        if (std::find(messages.begin(), messages.end(), e.message) != messages.end()) out.push_back(e);
    return out;
}

inline void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window is named when CreateWindowExW returns; until then it is named by its creation parameter.
    if (message == WM_NCCREATE && !Names().count(hwnd)) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs->lpCreateParams) Names()[hwnd] = static_cast<const char*>(cs->lpCreateParams);
        else if (cs->lpszName) Names()[hwnd] = std::string(cs->lpszName, cs->lpszName + std::wcslen(cs->lpszName));
    }
    Entries().push_back({NameOf(hwnd), message, wParam, lParam});
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

inline HINSTANCE TestModule() { return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x7700)); }

// The class "Recorder" of the test module, with 16 extra bytes per window.
inline void RegisterRecorder() {
    static const ATOM atom = [] {
        const WNDCLASSW wc{0, RecordingProc, 0, 16, TestModule(), nullptr, nullptr, nullptr, nullptr, L"Recorder"};
        return RegisterClassW(&wc);
    }();
    ASSERT_NE(atom, 0);
}

// A recording window named `name` (its creation parameter).
inline HWND Create(const char* name, DWORD style, HWND parent = nullptr, int id = 0, RECT r = {0, 0, 100, 80},
                   DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, L"Recorder", nullptr, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), TestModule(),
                           const_cast<char*>(name));
}

// Starts every test with no windows, an empty log and an empty queue.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecorder();
        Drain();
        Entries().clear();
    }
    void TearDown() override {
        for (auto& [hwnd, name] : Names()) DestroyWindow(hwnd);
        Names().clear();
        ReleaseCapture();
        SetFocus(nullptr);
        Drain();
    }
    static void Drain() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
};

}  // namespace message_log

inline std::ostream& operator<<(std::ostream& out, const message_log::Entry& e) {
    return out << e.window << ":0x" << std::hex << e.message << std::dec;
}
