/*
 * Turns Qt widget activity into the controls' messages and keeps widget positions in step with
 * byte-counted control text. TStdPeer counts nested event translation and guards notifications
 * against the peer being freed. TScrollingPeer lays out a client widget with two scroll bars and
 * turns bar actions into WM_HSCROLL and WM_VSCROLL. Free functions convert between byte offsets
 * and widget character positions, apply a typed key to one-line text, and draw 3D frames.
 * TLineEditing and TItemListPeer work through the widget their subclass hands back, and
 * owner-drawn lists paint each item through a delegate that calls the control's draw procedure.
 */
#include "platform/StdPeers.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

// ---- The base peers

bool TStdPeer::TranslateEvent(QWidget* watched, QEvent* event) {
    // A counter rather than a flag, so a translation nested inside another still reports
    // Translating() until the outermost one ends.
    ++FTranslating;
    bool eaten = TControlPeer::TranslateEvent(watched, event);
    --FTranslating;
    return eaten;
}

bool TStdPeer::Notify(WORD code) {
    // Delivering the message may free the control and this peer with it. The QPointer turns null
    // then, and the short-circuit keeps Detached() from being called on a freed peer.
    QPointer<TStdPeer> alive(this);
    // The notification code goes in the high word of WParam, where NotifyCode reads it.
    TMessage message{CN_COMMAND, MAKEWPARAM(0, code), 0, 0};
    Deliver(message);
    return alive && !Detached();
}

// ---- The scrolling window

TScrollingPeer::TScrollingPeer(TControl& control)
    : TStdPeer(control, new QWidget), FClient(new QWidget) {
    // A 2 by 2 grid with no margins or spacing: the client sits at the top left, the vertical bar
    // to its right and the horizontal bar below it. Hidden bars leave the whole window to the
    // client.
    auto* layout = new QGridLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FClient, 0, 0);
    // FBars is indexed by the bool: 0 is the vertical bar, 1 the horizontal. Bars start hidden and
    // never take the focus.
    for (bool horizontal : {false, true}) {
        auto* bar = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        layout->addWidget(bar, horizontal ? 1 : 0, horizontal ? 0 : 1);
        QObject::connect(bar, &QScrollBar::actionTriggered, this,
                         Report([this, horizontal](int action) { Act(horizontal, action); }));
        // Releasing the thumb reports its final value with SB_THUMBPOSITION.
        QObject::connect(bar, &QScrollBar::sliderReleased, this, Report([this, horizontal] {
                             Send(horizontal, SB_THUMBPOSITION, Bar(horizontal)->value());
                         }));
        FBars[horizontal] = bar;
    }
    Watch(FClient);
}

void TScrollingPeer::SetScrollBar(bool horizontal, bool shown, int maximum, int page,
                                  int position) {
    QScrollBar* bar = Bar(horizontal);
    // Blocks the bar's signals, so setting range and value here is not reported back to the
    // control as a user action.
    QSignalBlocker blocker(bar);
    // A negative maximum becomes 0 and a page below 1 becomes 1.
    bar->setRange(0, std::max(maximum, 0));
    bar->setPageStep(std::max(page, 1));
    bar->setValue(position);
    // Remembered so Act can put the bar back where the control placed it after a step.
    FWanted[horizontal] = position;
    // Visibility is checked relative to the window, so the check holds even while the window
    // itself is hidden. Activating the layout at once gives the client its new size before
    // anything measures it.
    if (bar->isVisibleTo(Widget()) != shown) {
        bar->setVisible(shown);
        Widget()->layout()->activate();
    }
}

int TScrollingPeer::BarExtent(bool horizontal) const {
    QScrollBar* bar = Bar(horizontal);
    if (!bar->isVisibleTo(Widget()))
        return 0;
    // A bar's thickness: the height of the horizontal bar or the width of the vertical bar; 0
    // while it is hidden.
    return horizontal ? bar->sizeHint().height() : bar->sizeHint().width();
}

int TScrollingPeer::TrackPosition(bool horizontal) const {
    return Bar(horizontal)->sliderPosition();
}

void TScrollingPeer::Act(bool horizontal, int action) {
    QScrollBar* bar = Bar(horizontal);
    // Step, page and end actions become the matching SB_ code with no position; the control
    // decides where it scrolls to.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        Send(horizontal, SB_LINEDOWN, 0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        Send(horizontal, SB_LINEUP, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        Send(horizontal, SB_PAGEDOWN, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        Send(horizontal, SB_PAGEUP, 0);
        break;
    case QAbstractSlider::SliderToMinimum:
        Send(horizontal, SB_TOP, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        Send(horizontal, SB_BOTTOM, 0);
        break;
    case QAbstractSlider::SliderMove:
        // The thumb follows the mouse; the control follows it when it tracks the thumb.
        Send(horizontal, SB_THUMBTRACK, bar->sliderPosition());
        // Returns before the reset below, so a dragged thumb is not pulled back to the control's
        // position while it moves.
        return;
    default:
        // Other actions report nothing and leave the bar alone.
        return;
    }
    // The bar stands where the control went, not where the step alone would put it.
    bar->setSliderPosition(FWanted[horizontal]);
}

void TScrollingPeer::Send(bool horizontal, WORD code, int position) {
    // MAKEWPARAM packs code into the low word and position into the high word, so the position is
    // cut to 16 bits here.
    TMessage message{horizontal ? UINT{WM_HSCROLL} : UINT{WM_VSCROLL}, MAKEWPARAM(code, position),
                     0, 0};
    Deliver(message);
}

// ---- Drawing

Qt::Alignment QtAlignment(TAlignment alignment) {
    // taLeftJustify and any other value align left.
    return alignment == taRightJustify ? Qt::AlignRight
           : alignment == taCenter     ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
}

String WithoutAccelerator(const String& caption) {
    String shown;
    // An '&' with a character after it is dropped and that character is kept. So "&File" gives
    // "File", "A&&B" gives "A&B", and an '&' at the very end stays.
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    canvas.Pen().SetWidth(1);
    // Draws width nested one-pixel rings, stopping early once the rectangle is empty. Right and
    // Bottom are exclusive, hence the -1 on those edges.
    for (int i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
        canvas.Pen().SetColor(topLeft);
        canvas.MoveTo(rect.Left, rect.Bottom - 1);
        canvas.LineTo(rect.Left, rect.Top);
        canvas.LineTo(rect.Right - 1, rect.Top);
        canvas.Pen().SetColor(bottomRight);
        canvas.MoveTo(rect.Right - 1, rect.Top);
        canvas.LineTo(rect.Right - 1, rect.Bottom - 1);
        canvas.LineTo(rect.Left, rect.Bottom - 1);
        // Each ring shrinks rect by one on every side, and the caller gets back the area inside
        // the frame. For example, 0,0,10,10 with width 2 becomes 2,2,8,8.
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

// ---- One-line text in bytes

namespace {

// A text shows as UTF-8 when it is valid UTF-8 and holds a byte of 0x80 or more.
bool ShowsUtf8(const String& text) {
    // Pure ASCII text does not count as UTF-8, so a high key typed into it stays a single byte.
    return IsValidUtf8(text) &&
           std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// A character typed with its Windows-1252 code: into a text shown as UTF-8 it goes as UTF-8.
String TypedBytes(const String& text, char key) {
    // A key below 0x80, or any key into text not shown as UTF-8, is kept as one byte. Otherwise
    // the key's byte goes through DisplayText and comes back as its UTF-8 bytes, which may be more
    // than one.
    if ((key & 0x80) == 0 || !ShowsUtf8(text))
        return String(1, key);
    QByteArray utf8 = DisplayText(String(1, key)).toUtf8();
    return String(utf8.constData(), static_cast<size_t>(utf8.size()));
}

// The start of the character before a position (a UTF-8 sequence is one character).
int PreviousCharStart(const String& text, int position) {
    int start = position - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For a two-byte
    // character at offsets 3 and 4, position 5 gives 3. In other text each byte is one character.
    if (ShowsUtf8(text))
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
    // Position 0 would give -1, so the result is clamped to 0.
    return std::max(start, 0);
}

} // namespace

bool TypeKey(const String& text, int selStart, int selLength, char key, int maxLength,
             TTyped& result) {
    // Backspace removes the selection if there is one, else the character before the caret. At
    // offset 0 with nothing selected there is nothing to delete.
    if (key == '\b') {
        if (selLength == 0 && selStart == 0)
            return false;
        int start = selLength > 0 ? selStart : PreviousCharStart(text, selStart);
        int end = selLength > 0 ? selStart + selLength : selStart;
        result.Text = text.substr(0, start) + text.substr(end);
        result.Caret = start;
        return true;
    }
    // Other control characters, such as Return or Escape, change nothing.
    if (static_cast<unsigned char>(key) < ' ')
        return false;
    String typed = TypedBytes(text, key);
    // maxLength counts bytes. In a 4-byte text shown as UTF-8 with nothing selected, maxLength 5
    // refuses a key that becomes 2 bytes, since 4 + 2 > 5.
    if (maxLength > 0 && text.size() - selLength + typed.size() > static_cast<size_t>(maxLength))
        return false;
    result.Text = text.substr(0, selStart) + typed + text.substr(selStart + selLength);
    // The caret lands after the inserted bytes.
    result.Caret = selStart + static_cast<int>(typed.size());
    return true;
}

int WidgetIndex(const String& text, int byteIndex) {
    // The byte index is first clamped to the text, and invalid UTF-8 counts one position per byte.
    // Otherwise the result is the number of UTF-16 units decoded from the first byteIndex bytes:
    // in "éx", byte 2 is widget position 1.
    byteIndex = std::clamp(byteIndex, 0, static_cast<int>(text.size()));
    if (!IsValidUtf8(text))
        return byteIndex;
    return static_cast<int>(QString::fromUtf8(text.data(), byteIndex).size());
}

int ByteIndex(const String& text, int widgetIndex) {
    if (!IsValidUtf8(text))
        return std::clamp(widgetIndex, 0, static_cast<int>(text.size()));
    // The inverse: the UTF-8 length of the first widgetIndex units of the shown text, so widget
    // position 1 in "éx" is byte 2.
    return static_cast<int>(DisplayText(text).left(widgetIndex).toUtf8().size());
}

String WithLF(const String& text) {
    String lf;
    // CR LF and a lone CR each become one LF, so "a\r\nb\rc" gives "a\nb\nc".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lf += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lf += text[i];
        }
    }
    return lf;
}

String ReplaceSelection(const String& text, int selStart, int selLength, const String& value) {
    return text.substr(0, selStart) + value + text.substr(selStart + selLength);
}

String SelectedBytes(const String& text, int start, int length) {
    // A start past the end moves to the end, so substr yields an empty string instead of throwing.
    // A length running past the end is cut by substr.
    return text.substr(std::min(static_cast<size_t>(start), text.size()), length);
}

// ---- TLineEditing

void TLineEditing::ShowText(const String& text) {
    QLineEdit* edit = LineEdit();
    if (!edit)
        return;
    QString shown = DisplayText(text);
    // Setting an equal text again would move the cursor and drop the selection, so it is skipped.
    // Signals are blocked so the program's own text is not reported as an edit.
    if (edit->text() == shown)
        return;
    QSignalBlocker blocker(edit);
    edit->setText(shown);
}

int TLineEditing::SelStart(const String& text) const {
    QLineEdit* edit = LineEdit();
    if (!edit)
        return 0;
    // Without a selection, the start is the cursor position.
    return ByteIndex(text,
                     edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
}

int TLineEditing::SelLength(const String& text) const {
    QLineEdit* edit = LineEdit();
    if (!edit || !edit->hasSelectedText())
        return 0;
    // Both ends are converted separately, because characters before and inside the selection may
    // each take several bytes.
    return ByteIndex(text, edit->selectionEnd()) - ByteIndex(text, edit->selectionStart());
}

void TLineEditing::Select(const String& text, int start, int length) {
    QLineEdit* edit = LineEdit();
    if (!edit)
        return;
    // start is clamped to the text and a negative length counts as 0. An end past the text is
    // clamped by WidgetIndex, and equal ends place the cursor instead of selecting.
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    int from = WidgetIndex(text, start);
    int to = WidgetIndex(text, start + std::max(length, 0));
    if (to == from)
        edit->setCursorPosition(from);
    else
        edit->setSelection(from, to - from);
}

void TLineEditing::SelectAll() {
    if (QLineEdit* edit = LineEdit())
        edit->selectAll();
}

void TLineEditing::SetMaxLength(int maxLength) {
    if (QLineEdit* edit = LineEdit())
        edit->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

// ---- Item lists

namespace {

QVariant ObjectVariant(TObject* object) {
    // Stores the pointer as an integer inside the QVariant; the item does not own the object.
    return QVariant::fromValue(reinterpret_cast<quintptr>(object));
}

TObject* VariantObject(const QVariant& value) {
    return reinterpret_cast<TObject*>(value.value<quintptr>());
}

} // namespace

// Paints each item through its control, at the height the control gives its items.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    TOwnerDrawDelegate(TControl& control, TCanvas& canvas, TDrawItemProc draw, int itemHeight,
                       QObject* parent)
        : QStyledItemDelegate(parent), FControl(control), FCanvas(canvas), FDraw(std::move(draw)),
          FItemHeight(itemHeight) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Gives the canvas the control's font and colours, or the highlight colours for a selected
        // item, and sets the pen to the text colour. Every item's drawing thus starts from the
        // same state.
        bool selected = option.state.testFlag(QStyle::State_Selected);
        FCanvas.Font().Assign(FControl.Font());
        FCanvas.Font().SetColor(selected ? clHighlightText : FControl.Font().Color());
        FCanvas.Brush().SetStyle(bsSolid);
        FCanvas.Brush().SetColor(selected ? clHighlight : FControl.Color());
        FCanvas.Pen().SetColor(FCanvas.Font().Color());
        // binding stays alive until paint returns, across the FDraw call.
        TCanvasPainting binding(FCanvas, *painter);
        const QRect& r = option.rect;
        FDraw(index.row(), Bounds(r.x(), r.y(), r.width(), r.height()));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Every item is FItemHeight high; the width is whatever the view offers.
        return QSize(option.rect.width(), FItemHeight);
    }

    void SetItemHeight(int itemHeight) {
        FItemHeight = itemHeight;
        // Views relayout their items on this signal, which picks up the new height.
        Q_EMIT sizeHintChanged(QModelIndex());
    }

private:
    TControl& FControl;
    TCanvas& FCanvas;
    TDrawItemProc FDraw;
    int FItemHeight;
};

void TItemListPeer::SetItemText(int index, const String& text) {
    // Routed through ChangeItems, so the widget's signals stay held back while the model changes.
    ChangeItems([&] {
        QAbstractItemModel* model = ItemView()->model();
        QModelIndex item = model->index(index, 0);
        model->setData(item, DisplayText(text), Qt::DisplayRole);
    });
}

TObject* TItemListPeer::ItemObject(int index) const {
    // An index out of range gives an invalid model index whose data converts to 0, so the result
    // is a null pointer.
    return VariantObject(ItemView()->model()->index(index, 0).data(ItemObjectRole));
}

void TItemListPeer::SetItemObject(int index, TObject* object) {
    ChangeItems([&] {
        QAbstractItemModel* model = ItemView()->model();
        model->setData(model->index(index, 0), ObjectVariant(object), ItemObjectRole);
    });
}

void TItemListPeer::SetOwnerDraw(TControl& control, TCanvas& canvas, TDrawItemProc draw,
                                 int itemHeight) {
    QAbstractItemView* view = ItemView();
    // The delegate is parented to the view, which deletes it along with itself. FOwnerDraw keeps
    // it so SetItemHeight can reach it.
    FOwnerDraw = new TOwnerDrawDelegate(control, canvas, std::move(draw), itemHeight, view);
    view->setItemDelegate(FOwnerDraw);
    view->setProperty(OwnerDrawnProperty, true);
}

void TItemListPeer::SetItemHeight(int itemHeight) {
    // Has no effect until SetOwnerDraw has installed a delegate.
    if (FOwnerDraw)
        FOwnerDraw->SetItemHeight(itemHeight);
}
