/*
 * Edits one line of UTF-8 text. New text is built by Filter or, for Backspace, by trimming, and
 * then goes through Assign, which stores it, refreshes the label and placeholder, and only then
 * notifies. Focus gates typed text and keys; it starts on a click or selection and ends in
 * DeactivateInputField, which reports the final text.
 */
#include "engine/ui/InputField.h"

#include <charconv>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace kestrel {

Label* InputField::textComponent() const { return textComponent_.Get(); }

// Only the added characters are tested; the base is kept as it is. For an integer field with an
// empty base, adding "1-2" gives "12", because the minus is refused once a digit precedes it.
std::string InputField::Filter(const std::string& base, const std::string& added) const {
    std::string out = base;
    int count = Utf8::Length(out);
    for (std::size_t pos = 0; pos < added.size();) {
        const std::size_t len = Utf8::SequenceLength(added, pos);
        const std::string_view ch(added.data() + pos, len);
        pos += len;
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        const auto c = static_cast<unsigned char>(ch[0]);
        bool ok;
        if (contentType_ == ContentType::IntegerNumber) {
            // Digits, and a minus sign only in front.
            ok = (c >= '0' && c <= '9') || (c == '-' && out.empty());
        } else {
            // One line: control characters and invalid bytes are dropped.
            ok = c >= 0x20 && c != 0x7F && !(len == 1 && c >= 0x80);
        }
        if (!ok) continue;
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::Assign(std::string text, bool notify) {
    // Equal text raises no event, so a handler that sets the same value again does not loop.
    if (text == text_) {
        UpdateDisplay();
        return;
    }
    text_ = std::move(text);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) { Assign(Filter("", text), true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Assign(Filter("", text), false); }

void InputField::AppendText(const std::string& utf8) { Assign(Filter(text_, utf8), true); }

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Runs the current text through the new rule: "a1b2" becomes "12" for an integer field, and
    // listeners are told.
    SetText(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

std::optional<int> InputField::intValue() const {
    int v = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 with ptr short of
    // the end and is rejected.
    if (ec != std::errc() || ptr != end || text_.empty()) return std::nullopt;
    return v;
}

void InputField::SetTextComponent(Label* label) {
    textComponent_ = label;
    if (label != nullptr) label->SetRichText(false);
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (Label* label = textComponent_.Get()) label->SetText(text_);
    if (Graphic* p = placeholder_.Get()) {
        if (p->gameObject() != nullptr) p->gameObject()->SetActive(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a deselect that follows or is caused by a handler does not end
    // the edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (focused_ && IsInteractable()) AppendText(utf8);
}

void InputField::OnKey(UIKey key) {
    if (!focused_) return;
    switch (key) {
        case UIKey::Backspace:
            if (!text_.empty() && IsInteractable()) {
                // Counts characters, not bytes, so a multi-byte character is removed whole.
                const int n = Utf8::Length(text_);
                Assign(text_.substr(0, Utf8::ByteOffset(text_, n - 1)), true);
            }
            break;
        case UIKey::Enter:
        case UIKey::Escape:
            DeactivateInputField();
            // An onEndEdit handler may have selected another object by now; that selection must
            // stay.
            if (Engine::Current() != nullptr && EventSystem::Current().selected() == gameObject())
                EventSystem::Current().SetSelected(nullptr);
            break;
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace kestrel
