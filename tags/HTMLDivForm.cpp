/*
 * Builds and runs a small dialog for a DIV or another element named by Prepare, with a class, a
 * style and, for DIV only, an alignment. Prepare must be called first, since StartText and EndText
 * use the element name it stores. StartText and EndText put CR LF between the tags and the
 * content.
 */
#include "tags/HTMLDivForm.h"

#include "editor/HelpPointer.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

TDivForm* DivForm = nullptr;

TDivForm::TDivForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::DivButtonClick));
    BuildForm([this] {
        SetName("DivForm");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(300);
        SetClientHeight(146);
        ClassCombo =
            AddLabelledBox<TComboBox>(this, this, "ClassCombo", "ClassLabel", "Class", 8, 8, 200);
        StyleEdit =
            AddLabelledBox<TEdit>(this, this, "StyleEdit", "StyleLabel", "Style", 8, 52, 284);
        AlignCombo = AddLabelledBox<TComboBox>(this, this, "AlignCombo", "AlignLabel", "Align", 8,
                                               96, 100, &AlignLabel);
        for (const char* item : {"", "LEFT", "CENTER", "RIGHT", "JUSTIFY"})
            AlignCombo->Items().Add(item);
        OKButton = NewControl<TButton>(this, this, "OKButton", 136, 112, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->SetModalResult(mrOk);
        CnacelButton = NewControl<TButton>(this, this, "CnacelButton", 217, 112, 75, 25);
        CnacelButton->SetCaption("Cancel");
        CnacelButton->SetCancel(true);
        CnacelButton->SetModalResult(mrCancel);
    });
}

void TDivForm::Prepare(const String& elementName, const TStrings& classes) {
    FElementName = elementName;
    SetCaption("<" + elementName + ">");
    ClassCombo->Items().Assign(classes);
    // ALIGN is offered only for DIV; while it is hidden, StartText leaves it out.
    const bool aligned = elementName == "DIV";
    AlignLabel->SetVisible(aligned);
    AlignCombo->SetVisible(aligned);
}

// Strips one leading "{" and one trailing "}". "{color:red}" and "color:red" both give color:red,
// while "{}" or a lone "{" gives an empty string, so no STYLE is written.
String StyleDeclarations(const String& style) {
    if (style == "{}")
        return "";
    size_t first = !style.empty() && style.front() == '{' ? 1 : 0;
    size_t last = style.size() > first && style.back() == '}' ? style.size() - 1 : style.size();
    return style.substr(first, last - first);
}

String TDivForm::StartText() const {
    String start = "<" + FElementName + QuotedAttribute("CLASS", ClassCombo->Text());
    const String style = StyleDeclarations(StyleEdit->Text());
    if (!style.empty())
        start += " STYLE=\"{" + QuotedValue(style) + "}\"";
    if (AlignCombo->Visible())
        start += PlainAttribute("ALIGN", AlignCombo->Text());
    return start + ">\r\n";
}

String TDivForm::EndText() const {
    return "\r\n</" + FElementName + ">";
}
