/*
 * Drives a text field by injected taps, keys, typed text and compositions, and checks its text,
 * what its label shows and what its listeners hear. The fixture wires label and placeholder to the
 * field and collects the text of each ended edit in endings. Input is queued and then stepped, so
 * an effect is checked after the helper has run its frames. Every test runs once with a finger and
 * once with a mouse.
 */
#include "engine/canvas/controls/input_field.h"

#include <gtest/gtest.h>

#include "engine/canvas/text/text.h"
#include "engine/device/input.h"
#include "engine/device/stand_in_phone.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/test_font.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

class InputFieldTest : public testing::TestWithParam<test::CanvasRig::Hand> {
protected:
    InputFieldTest() {
        label->SetFont(test::MakeFont());
        label->SetFontSize(20);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onEndEdit.Add([this](const std::string& text) { endings.push_back(text); });
        test::Step();
    }

    /// A field that is still editing calls its listeners as it goes, so it must go before they do.
    ~InputFieldTest() override { DestroyNow(field); }

    static void Type(std::string_view text) {
        Input::InjectText(text);
        test::Step();
    }

    static void Hit(Key key, KeyModifiers modifiers = {}) {
        Input::InjectKey(key, true, modifiers);
        Input::InjectKey(key, false, modifiers);
        test::Step(2);
    }

    test::CanvasRig rig{{800, 600}, GetParam()};
    Ref<InputField> field = rig.Add<InputField>({100, 100, 105, 30});
    // At font size 20 five full-width characters take 100 of these 105 units and a sixth no longer
    // fits, which the caret test relies on.
    Ref<Text> label = rig.Add<Text>({0, 0, 105, 30}, field);
    Ref<Graphic> placeholder = rig.Add<Graphic>({0, 0, 105, 30}, field);
    Texts endings;
};

INSTANTIATE_TEST_SUITE_P(, InputFieldTest,
                         testing::Values(test::CanvasRig::Hand::Finger, test::CanvasRig::Hand::Mouse));

TEST_P(InputFieldTest, ATapStartsTheEditingAndReturnEscapeOrAPressElsewhereEndIt) {
    // Nothing is being edited yet, so this text must go nowhere; the same holds after the press
    // elsewhere.
    Type("lost");
    rig.Tap(*field);
    EXPECT_TRUE(Input::IsCompositionOn());
    EXPECT_TRUE(placeholder->Enabled());

    Type("a😀中c");
    EXPECT_FALSE(placeholder->Enabled());
    // Two steps left put the caret between the emoji and the character after it. Backspace must
    // take the whole emoji, though it is two UTF-16 units, and Delete takes the next character.
    // That leaves ac with the caret in between, ready for b.
    for (const Key key : {Key::Left, Key::Left, Key::Backspace, Key::Delete}) Hit(key);
    Type("b");
    Hit(Key::Return);
    EXPECT_EQ(label->GetText(), "abc");
    EXPECT_FALSE(Input::IsCompositionOn());

    rig.Tap(*field);
    Type("d");
    // Escape takes back the d, but still reports the end of the edit, so abc is in endings twice.
    Hit(Key::Escape);
    rig.Tap(*field);
    Type("e");
    rig.Tap({700, 500});
    Type("lost");
    EXPECT_EQ(endings, (Texts{"abc", "abc", "abce"}));
    EXPECT_EQ(field->GetText(), "abce");
}

TEST_P(InputFieldTest, FiltersAndCutsWhatIsPastedOrSet) {
    using enum InputField::ContentType;
    struct Case {
        InputField::ContentType type;
        const char* given;
        const char* kept;
    };
    // Filtering comes before the limit of 6: without newline and tab five letters remain, and the
    // emoji would need two more units, so it is dropped whole rather than split.
    const Case cases[] = {{Standard, "a\nb\tcde😀", "abcde"},
                          {IntegerNumber, "-1x2.-3", "-123"},
                          {DecimalNumber, "1.5.2", "1.52"},
                          {Alphanumeric, "a_B 中9", "aB9"}};
    field->SetCharacterLimit(6);
    field->ActivateInputField();
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        field->SetText({});
        Clipboard::SetText(c.given);
        Hit(Key::V, {.control = true});
        EXPECT_EQ(field->GetText(), c.kept);
    }

    // The field is still Alphanumeric, which dropped such characters above, so the validator
    // replaces that filter. It may also change a character instead of refusing it.
    field->onValidateInput = [](const std::string&, int index, char16_t added) { return index < 2 ? added : u'#'; };
    field->SetText("中文abc");
    // Lowering the limit cuts text that is already there, from five characters to four.
    field->SetCharacterLimit(4);
    EXPECT_EQ(field->GetText(), "中文##");
}

TEST_P(InputFieldTest, APasswordIsNeitherShownNorCopied) {
    field->SetContentType(InputField::ContentType::Password);
    rig.Tap(*field);
    Type("sesame");
    // Puts a known text on the clipboard, so that a copy of either the password or its asterisks
    // would show.
    Clipboard::SetText("before");
    Hit(Key::C, {.control = true});
    EXPECT_EQ(label->GetText(), "******");
    EXPECT_EQ(Clipboard::Text(), "before");
}

TEST_P(InputFieldTest, TheLabelKeepsTheCaretInViewAndShowsWhatIsBeingComposed) {
    rig.Tap(*field);
    Type("一二三四五六七八");
    // The caret is at the end, so the first three characters scroll out of view.
    EXPECT_EQ(label->GetText(), "四五六七八");
    EXPECT_NEAR(rig.CenterOf(label->GetTransform().Child(0)).x, 201, 0.1);

    // Back at the start, the composed character takes one of the five visible places. It shows in
    // the label alone and isn't part of the field's text yet.
    Hit(Key::Home);
    Input::InjectComposition("零");
    test::Step();
    EXPECT_EQ(label->GetText(), "零一二三四");
    EXPECT_EQ(field->GetText(), "一二三四五六七八");
}

TEST_P(InputFieldTest, ATouchKeyboardDoesTheEditing) {
    const auto phone = StandInPhone::InstallNew();
    phone->hasTouchKeyboard = true;
    field->SetText("old");
    // Canceled has to come first: it brings old back, which the second round expects to find in
    // the keyboard.
    for (const auto status : {TouchKeyboard::Status::Canceled, TouchKeyboard::Status::Done}) {
        rig.Tap(*field);
        EXPECT_EQ(phone->keyboard->options.text, "old");
        // Stands for the user's typing on the phone; the label follows before the keyboard is
        // closed.
        phone->keyboard->options.text = "new";
        test::Step();
        EXPECT_EQ(label->GetText(), "new");
        phone->keyboard->status = status;
        test::Step(2);
    }
    EXPECT_EQ(endings, (Texts{"old", "new"}));
}

TEST_P(InputFieldTest, AListenerMayDestroyTheFieldInMidTyping) {
    const test::LogCapture log;
    // The field goes away on the first letter, while b and c are still waiting. Editing must end
    // once, with the text a, and composition must be switched off.
    field->onValueChanged.Add([this](const std::string&) { DestroyNow(&field->Owner()); });
    rig.Tap(*field);
    Type("abc");
    test::Step();
    EXPECT_EQ(endings, Texts{"a"});
    EXPECT_FALSE(Input::IsCompositionOn());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace engine
