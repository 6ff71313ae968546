/*
 * Parses a ui script into UiAction values, one for each line that is neither blank nor a comment.
 * Each line is split into words, with quotes and backslash escapes honoured. A LineReader then
 * branches on the first word and consumes the remaining words in order through small readers that
 * share one index. End confirms that nothing is left over. Numbers are range-checked here:
 * coordinates and deltas to 16 signed bits, colour channels to 0 to 255. The first bad line fails
 * the whole script with its number.
 */
#include "ui_script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Splits a line into words; false with a reason when a quote is left open or a word runs on past
// one.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        // Carriage returns count as blanks, so CRLF line ends leave no stray character in the last
        // word.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                // A quote may only open a word, so ab"c is refused.
                if (line[i] == '"') {
                    error = "a quote inside a word";
                    return false;
                }
                word += line[i++];
            }
        } else {
            ++i;
            for (;;) {
                if (i == line.size()) {
                    error = "a quote is not closed";
                    return false;
                }
                char c = line[i++];
                if (c == '"') break;
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            // A closing quote must end the word, so "ab"c is refused.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "no blank after a quoted word";
                return false;
            }
        }
        // A quoted "" gives an empty word, which the readers accept like any other word.
        words.push_back(std::move(word));
    }
    return true;
}

// A mouse message packs each coordinate of the pointer, and the wheel's delta, into 16 signed bits.
constexpr int kMessageShortMin = -32768, kMessageShortMax = 32767;

bool ToInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be the number: "12px" and "" fail, "+5" fails because from_chars takes
    // no plus sign, and overflow fails through ec.
    return ec == std::errc() && ptr == end;
}

bool ToFloat(const std::string& word, float& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    // errno is cleared first so only this call's range error is seen; an overflow sets ERANGE, and
    // a spelled-out inf or nan fails the finite check.
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    return end == word.c_str() + word.size() && errno == 0 && std::isfinite(value);
}

class LineReader {
public:
    // The reader owns the words, and next starts just past the verb; each reader moves it forward
    // only by what it consumed.
    LineReader(std::vector<std::string> words, UiAction& action) : words(std::move(words)), action(action) {}

    bool Read(std::string& error) {
        const std::string& verb = words[0];
        if (verb == "press" || verb == "move" || verb == "release") return Mouse(error);
        if (verb == "choose") {
            action.kind = UiAction::Kind::Choose;
            return Control(error) && Word("the item", action.text, error) && End(error);
        }
        // The second word decides whether pick is an answer; a bare "pick colour" has only two
        // words, falls through to PickNode and names a node called colour.
        if (verb == "cancel" || verb == "assign" || (verb == "pick" && words.size() > 2 && words[1] == "colour"))
            return Answer(error);
        // Keys consumes every remaining word or fails, so End after it only confirms.
        if (verb == "click") return Control(error) && Point(error) && Keys(error) && End(error);
        if (verb == "right-click") {
            // Only the exact two words "right-click viewport" are taken as a viewport click; with
            // more words, "viewport" is read as a rollout title.
            if (words.size() == 2 && words[1] == "viewport") {
                action.kind = UiAction::Kind::RightClickViewport;
                return true;
            }
            action.kind = UiAction::Kind::RightClick;
            return Control(error) && Point(error) && End(error);
        }
        if (verb == "type") {
            action.kind = UiAction::Kind::Type;
            return Control(error) && Word("the text to type", action.text, error) && End(error);
        }
        if (verb == "drag") {
            action.kind = UiAction::Kind::Drag;
            return Control(error) && Short("the pixels to drag", action.amount, error) && End(error);
        }
        if (verb == "wheel") {
            action.kind = UiAction::Kind::Wheel;
            return Control(error) && Short("the wheel delta", action.amount, error) && Point(error) &&
                   End(error);
        }
        if (verb == "pick") {
            // The count of exactly four words already rules out trailing words, so no End check
            // follows.
            if (words.size() == 4 && words[1] == "at") {
                action.kind = UiAction::Kind::PickPoint;
                next = 2;
                if (!ToFloat(words[2], action.worldX) || !ToFloat(words[3], action.worldY)) {
                    error = "pick at wants two numbers";
                    return false;
                }
                return true;
            }
            action.kind = UiAction::Kind::PickNode;
            return Word("the node's name", action.text, error) && End(error);
        }
        error = "unknown action \"" + verb + "\"";
        return false;
    }

private:
    bool Word(const char* what, std::string& out, std::string& error) {
        // Each reader reports what it lacked, for example "the control is missing".
        if (next >= words.size()) {
            error = std::string(what) + " is missing";
            return false;
        }
        out = words[next++];
        return true;
    }

    bool Int(const char* what, int low, int high, int& out, std::string& error) {
        std::string word;
        if (!Word(what, word, error)) return false;
        if (!ToInt(word, out)) {
            error = std::string(what) + " is not a whole number: \"" + word + "\"";
            return false;
        }
        // For "drag R C 40000" the error reads "the pixels to drag is not from -32768 to 32767:
        // 40000".
        if (out >= low && out <= high) return true;
        error = std::string(what) + " is not from " + std::to_string(low) + " to " + std::to_string(high) + ": " +
                std::to_string(out);
        return false;
    }

    bool Short(const char* what, int& out, std::string& error) {
        return Int(what, kMessageShortMin, kMessageShortMax, out, error);
    }

    bool Control(std::string& error) {
        return Word("the rollout", action.rollout, error) && Word("the control", action.control, error);
    }

    bool Point(std::string& error) {
        // "at" is optional; without it atPoint stays false and the runner uses the control's
        // centre.
        if (next >= words.size() || words[next] != "at") return true;
        ++next;
        action.atPoint = true;
        return Short("the point's x", action.x, error) && Short("the point's y", action.y, error);
    }

    bool Keys(std::string& error) {
        for (; next < words.size(); ++next) {
            // The key is chosen before the word is checked; for any word other than ctrl or shift
            // it refers to shift but is never set, since the error returns first. A second ctrl or
            // shift is refused.
            bool& key = words[next] == "ctrl" ? action.ctrl : action.shift;
            if ((words[next] != "ctrl" && words[next] != "shift") || key) {
                error = "unexpected \"" + words[next] + "\" (ctrl and shift, once each, may follow)";
                return false;
            }
            key = true;
        }
        return true;
    }

    bool End(std::string& error) {
        if (next == words.size()) return true;
        error = "unexpected \"" + words[next] + "\" at the end";
        return false;
    }

    // press, move, release: one mouse event at a time, so a script can hold a button down across
    // moves the way a drag does.
    bool Mouse(std::string& error) {
        using Kind = UiAction::Kind;
        action.kind = words[0] == "press" ? Kind::Press : words[0] == "move" ? Kind::Move : Kind::Release;
        return Control(error) && Point(error) && Keys(error) && End(error);
    }

    // pick colour R G B, cancel colour, assign map CLASS, cancel map.
    bool Answer(std::string& error) {
        const std::string& verb = words[0];
        // The object is copied, so a one-word line such as "cancel" compares against an empty
        // object and reaches the error.
        const std::string object = words.size() > 1 ? words[1] : "";
        next = 2;
        action.cancel = verb == "cancel";
        // The verb here is cancel or pick, so "assign colour" falls to the error while "pick
        // colour" reads three channels.
        if (object == "colour" && verb != "assign") {
            action.kind = UiAction::Kind::ColourAnswer;
            const char* const channels[] = {"the red", "the green", "the blue"};
            // A cancel reads no channels, so "cancel colour 1 2 3" fails at End.
            for (int i = 0; i < 3 && !action.cancel; ++i)
                if (!Int(channels[i], 0, 255, action.colour[i], error)) return false;
            return End(error);
        }
        if (object == "map" && verb != "pick") {
            action.kind = UiAction::Kind::MapAnswer;
            // "cancel map" needs no class; "assign map" needs exactly one.
            return (action.cancel || Word("the map's class", action.text, error)) && End(error);
        }
        error = verb == "assign" ? "assign wants \"map\" and a class name" : "cancel wants \"colour\" or \"map\"";
        return false;
    }

    std::vector<std::string> words;
    UiAction& action;
    size_t next = 1;
};

}  // namespace

bool ReadUiScript(std::string_view text, std::vector<UiAction>& actions, std::string& error) {
    actions.clear();
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line with no newline is still read, and a trailing newline adds no empty line
        // because the loop stops on empty text.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so numbers match the file's lines.
        ++number;
        std::vector<std::string> words;
        std::string reason;
        bool ok = SplitWords(line, words, reason);
        // Only a first word starting with '#' makes a comment line; a '#' later in the line is an
        // ordinary word, and a comment line that fails to split is still reported.
        if (ok && (words.empty() || words[0].starts_with('#'))) continue;
        UiAction action;
        // Each action keeps its line so runtime errors cite the same number.
        action.line = number;
        if (ok) ok = LineReader(std::move(words), action).Read(reason);
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + reason;
            // Cleared so a failed read leaves no partial script behind.
            actions.clear();
            return false;
        }
        actions.push_back(std::move(action));
    }
    return true;
}
