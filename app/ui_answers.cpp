/*
 * Holds at most one waiting answer for each kind of choice, colour and map. Give fills a slot. The
 * colour picker hook and AnswerMap empty it through take, which notes any choice that found its
 * slot empty. Unanswered reports and clears that note after each action, and Unused reports slots
 * still full at the end. The constructor installs the colour hook and the destructor removes it.
 */
#include "ui_answers.h"

#include "class_directory.h"
#include "color_picker.h"
#include "host_strings.h"
#include "texmap.h"

ScriptedAnswers::ScriptedAnswers() {
    // The picker's title argument is ignored; only the colour is written.
    SetColorPickerAnswerer([this](const MCHAR*, DWORD& color) { return answerColour(color); });
}

ScriptedAnswers::~ScriptedAnswers() { SetColorPickerAnswerer(nullptr); }

bool ScriptedAnswers::Give(const UiAction& answer, std::string& error) {
    const bool isColour = answer.kind == UiAction::Kind::ColourAnswer;
    // A second answer of the same kind given before the first is used is refused rather than
    // queued.
    std::optional<UiAction>& slot = isColour ? colour : map;
    if (slot) {
        error = std::string(isColour ? "the colour picker's" : "the map button's") + " answer of line " +
                std::to_string(slot->line) + " waits still";
        return false;
    }
    // The class is checked now, so a misspelled class fails on the answer's own line; a cancel
    // carries no class.
    if (!isColour && !answer.cancel && !TheClassDirectory().FindByName(ToMSTR(answer.text), TEXMAP_CLASS_ID)) {
        error = "no loaded module offers a texture map class named \"" + answer.text + "\"";
        return false;
    }
    slot = answer;
    return true;
}

const UiAction* ScriptedAnswers::take(std::optional<UiAction>& slot, const char* choice, const char* answers) {
    // The answer is copied into taken, so the returned pointer stays valid after the slot is
    // emptied, until the next take.
    taken = slot;
    slot.reset();
    if (!taken) unanswered = std::string(choice) + " opened with no answer waiting (give one first: " + answers + ")";
    return taken && !taken->cancel ? &*taken : nullptr;
}

bool ScriptedAnswers::answerColour(DWORD& color) {
    const UiAction* answer = take(colour, "a colour picker", "pick colour R G B, or cancel colour");
    // Each channel was already checked to lie from 0 to 255 when the script was read.
    if (answer) color = RGB(answer->colour[0], answer->colour[1], answer->colour[2]);
    return answer != nullptr;
}

Texmap* ScriptedAnswers::AnswerMap(MtlBase*, int) {
    const UiAction* answer = take(map, "a map button's choice", "assign map CLASS, or cancel map");
    // The class is looked up again at use; a cancel or an empty slot yields null, and no map is
    // created.
    ClassDesc* cd = answer ? TheClassDirectory().FindByName(ToMSTR(answer->text), TEXMAP_CLASS_ID) : nullptr;
    return cd ? static_cast<Texmap*>(cd->Create(FALSE)) : nullptr;
}

bool ScriptedAnswers::Unanswered(std::string& error) {
    if (unanswered.empty()) return true;
    error = unanswered;
    unanswered.clear();
    return false;
}

bool ScriptedAnswers::Unused(std::string& error) const {
    for (const std::optional<UiAction>* slot : {&colour, &map}) {
        if (!*slot) continue;
        error = "script line " + std::to_string((*slot)->line) + ": the answer was never asked for";
        return false;
    }
    return true;
}
