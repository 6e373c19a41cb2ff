/*
 * Reads the edit's text as a whole number held within MinValue and MaxValue, and writes numbers
 * back into it the same way. Once the edit has a parent and has loaded, Loaded adds the up-down
 * arrows, and every later change of the range is passed on to them.
 */
#include "platform/Spin.h"

#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"

#include <algorithm>
#include <climits>

TSpinEdit::TSpinEdit(TComponent* AOwner) : TEdit(AOwner) {
    SetText("0");
    SetNumbersOnly(true);
}

int TSpinEdit::WithinRange(int value) const {
    // Equal bounds mean no range, so with the default 0 and 0 any value passes unchanged.
    if (FMaxValue == FMinValue)
        return value;
    return std::clamp(value, FMinValue, FMaxValue);
}

int TSpinEdit::Value() const {
    // A typed INT_MIN also reads as MinValue, since it matches this marker.
    const int NotANumber = INT_MIN;
    String digits = Trim(Text());
    digits.erase(std::remove(digits.begin(), digits.end(), FormatSettings.ThousandSeparator),
                 digits.end());
    int typed = StrToIntDef(digits, NotANumber);
    return WithinRange(typed == NotANumber ? FMinValue : typed);
}

void TSpinEdit::SetValue(int value) {
    SetText(IntToStr(WithinRange(value)));
}

void TSpinEdit::SetMinValue(int value) {
    FMinValue = value;
    SetButtonRange();
}

void TSpinEdit::SetMaxValue(int value) {
    FMaxValue = value;
    SetButtonRange();
}

void TSpinEdit::SetButtonRange() {
    if (!FButton)
        return;
    FButton->SetMin(FMinValue);
    FButton->SetMax(FMaxValue);
}

void TSpinEdit::Loaded() {
    TEdit::Loaded();
    // A second Loaded call adds no second set of arrows, and an edit without a parent gets none.
    if (FButton || !Parent())
        return;
    // Read before the arrows exist, so they start at the typed number, already within the range.
    const int typed = Value();
    FButton = new TUpDown(this);
    SetButtonRange();
    FButton->SetThousands(false);
    FButton->SetPosition(typed);
    FButton->SetAssociate(this);
}

bool TSpinEdit::AcceptsUserText(const String& text) const {
    // Only one leading sign is taken off: "-12" is checked as "12", but "--1" is checked as "-1"
    // and refused.
    const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return TEdit::AcceptsUserText(text.substr(sign));
}
