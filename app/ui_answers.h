#pragma once
// The user's answers, given ahead by a ui script, to the modal choices that its next actions
// open: the host's colour picker and the material editor's map buttons. An answer is used once,
// by the next such choice; a choice that opens with no answer waiting is cancelled, and the
// action that opened it fails, since a script that did not expect it has gone astray.
#include <optional>
#include <string>
#include "ui_script.h"
#include "windows.h"

class MtlBase;
class Texmap;

class ScriptedAnswers {
public:
    // Answers every colour picker from here on, until destroyed.
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // Keeps a ColourAnswer or MapAnswer action for the next choice of its kind; false with the
    // reason while one of that kind waits still, or when no loaded module offers the map's class.
    bool Give(const UiAction& answer, std::string& error);
    // The map button's answer for the material editor: a new map of the class given, or null.
    Texmap* AnswerMap(MtlBase* parent, int subTexmapIndex);
    // After an action: false with the reason when it opened a choice that had no answer waiting.
    bool Unanswered(std::string& error);
    // At the end of the script: false with the reason when an answer was never asked for.
    bool Unused(std::string& error) const;

private:
    bool answerColour(DWORD& color);
    // Uses up the answer waiting in slot; null when there is none (noted as unanswered) or it
    // cancels.
    const UiAction* take(std::optional<UiAction>& slot, const char* choice, const char* answers);

    std::optional<UiAction> colour, map;
    std::optional<UiAction> taken;  // the answer in use
    std::string unanswered;  // the choice that opened with no answer, since the last action
};
