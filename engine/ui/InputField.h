#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace kestrel {

class Label;

// A one-line text field. A press selects it; typed text and editing keys arrive through the
// event system while it is selected. Deselecting it, Enter or Escape end the edit.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and the character limit; notifies when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    // In characters; 0 is no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    // The text as a whole number; empty when it is not one (empty, a lone '-', out of range).
    std::optional<int> intValue() const;

    // Shows the text (rich text off, so typed markup stays visible as typed).
    Label* textComponent() const;
    void SetTextComponent(Label* label);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text is appended, filtered like SetText.
    void AppendText(const std::string& utf8);
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UIKey key) override;

protected:
    void OnDisable() override;

private:
    std::string Filter(const std::string& base, const std::string& added) const;
    void Assign(std::string text, bool notify);
    void UpdateDisplay();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    bool focused_ = false;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace kestrel
