/*
 * Puts a Qt combo box behind the framework's TComboBox. TComboWidget adds the simple style's
 * standing list and owner-drawn painting of the closed box, TComboBoxPeer turns the widget's
 * signals into CBN_ notifications and keeps the edit's text across item changes, and TComboBox
 * maps its style, text and item index onto the peer. Typing reaches TextTyped through textEdited
 * and chooses the item that reads exactly the same; a choice runs through activated and
 * ChoiceChanges to CBN_SELCHANGE, which WndProc turns into ShowItemText, Click and Change.
 * SetStyle must make the box editable before opening the list, as the open list lays out the line
 * edit.
 */
#include "platform/StdCtrls.h"
#include "platform/StdPeers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include <algorithm>

// Tells when its list is about to drop down and when it has closed. A box of the simple style has
// no list to drop down: its list stands open under its edit, in the box's own rectangle.
class TComboWidget : public QComboBox {
public:
    std::function<void()> OnShowPopup;
    std::function<void()> OnHidePopup;
    void showPopup() override {
        // In the simple style the list already stands open, so nothing drops down and no
        // CBN_DROPDOWN is notified.
        if (FOpenList)
            return;
        if (OnShowPopup)
            OnShowPopup();
        // The index at drop-down time is what ChoiceChanges later compares the activated row
        // against.
        FChosenBefore = currentIndex();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (OnHidePopup)
            OnHidePopup();
    }

    void SetListOpen(bool open) {
        // A null FOpenList means closed, so asking for the state already held does nothing.
        if (open == (FOpenList != nullptr))
            return;
        if (!open) {
            delete FOpenList;
            FOpenList = nullptr;
            lineEdit()->removeEventFilter(this);
            // A resize to the same size makes QComboBox lay its edit out again over the whole box,
            // undoing the top-row geometry of LayOutOpenList.
            QResizeEvent relayout(size(), size());
            QComboBox::resizeEvent(&relayout);
            update();
            return;
        }
        FOpenList = new QListView(this);
        // Sharing the box's model makes the open list show the same items with no copy to keep in
        // step.
        FOpenList->setModel(model());
        FOpenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The edit keeps the focus, as in the framework's box: the arrow keys move in the list.
        FOpenList->setFocusPolicy(Qt::NoFocus);
        QObject::connect(FOpenList, &QListView::clicked, this,
                         [this](const QModelIndex& index) { Choose(index.row()); });
        QObject::connect(this, &QComboBox::currentIndexChanged, this,
                         [this] { ShowCurrentInOpenList(); });
        // The filter lets eventFilter put the edit back on the top row whenever the box moves it.
        lineEdit()->installEventFilter(this);
        LayOutOpenList();
        ShowCurrentInOpenList();
        FOpenList->show();
    }
    // The item chosen as the user chooses it, which the box reports.
    void Choose(int row) {
        // The old index is kept before the change, so the activated handler sees it in
        // ChoiceChanges: with item 2 chosen, clicking row 2 gives no CBN_SELCHANGE, clicking row 3
        // gives one.
        FChosenBefore = currentIndex();
        setCurrentIndex(row);
        Q_EMIT activated(row);
    }
    // Whether the user's choice of a row changed what was chosen before it, as only a change is
    // reported: the item chosen already, taken again, is no change.
    bool ChoiceChanges(int row) {
        const bool changed = row != FChosenBefore;
        // The row becomes the new baseline, so a second report of the same row is no change.
        FChosenBefore = row;
        return changed;
    }
    void ShowCurrentInOpenList() {
        if (FOpenList)
            FOpenList->setCurrentIndex(
                model()->index(currentIndex(), modelColumn(), rootModelIndex()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QComboBox::resizeEvent(event);
        LayOutOpenList();
    }
    // The box lays its edit out over its whole height at times of its own choosing; the open
    // list's box keeps it on the top row.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Comparing with the target rectangle stops the loop: LayOutOpenList's own setGeometry
        // sends Move and Resize again, but by then the edit already stands where it should.
        if (FOpenList && watched == lineEdit() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            lineEdit()->geometry() != EditRect().adjusted(2, 2, -2, -2))
            LayOutOpenList();
        return QComboBox::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (FOpenList) {
            // Passing over QComboBox's handler keeps a click from dropping a popup down while the
            // list stands open.
            QWidget::mousePressEvent(event);
            return;
        }
        QComboBox::mousePressEvent(event);
    }
    // A list without an edit whose control draws its items shows the chosen item drawn the same
    // way in the closed box.
    void paintEvent(QPaintEvent* event) override {
        // With the list open only the edit's frame is drawn, on the top row; the edit and the list
        // paint themselves.
        if (FOpenList) {
            QPainter painter(this);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = EditRect();
            frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
            return;
        }
        // The usual painting serves an editable box, a box with nothing chosen, and one whose view
        // lacks OwnerDrawnProperty.
        if (isEditable() || currentIndex() < 0 || !view()->property(OwnerDrawnProperty).toBool()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox frame;
        initStyleOption(&frame);
        // Without its text and icon the style draws only the frame and arrow, leaving the field to
        // the item delegate.
        frame.currentText.clear();
        frame.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, frame);
        QStyleOptionViewItem item;
        item.initFrom(this);
        // The chosen item shows in the closed box without selection colours.
        item.state &= ~QStyle::State_Selected;
        item.rect = style()->subControlRect(QStyle::CC_ComboBox, &frame,
                                            QStyle::SC_ComboBoxEditField, this);
        // The clip keeps the delegate's drawing inside the edit field.
        painter.setClipRect(item.rect);
        view()->itemDelegate()->paint(
            &painter, item, model()->index(currentIndex(), modelColumn(), rootModelIndex()));
    }

private:
    QListView* FOpenList = nullptr;
    int FChosenBefore = -1;

    // The edit's row: as high as a drop-down box of the same font.
    QRect EditRect() const {
        // With a font 13 pixels high the row is 21 high; a box lower than that gives the row its
        // own height.
        return QRect(0, 0, width(), std::min(height(), fontMetrics().height() + 8));
    }
    void LayOutOpenList() {
        if (!FOpenList)
            return;
        const QRect edit = EditRect();
        // The 2-pixel inset keeps the edit inside the frame that paintEvent draws over EditRect.
        lineEdit()->setGeometry(edit.adjusted(2, 2, -2, -2));
        FOpenList->setGeometry(0, edit.bottom() + 1, width(),
                               std::max(height() - edit.height(), 0));
    }
};

TComboBoxPeer::TComboBoxPeer(TControl& control) : TStdPeer(control, new TComboWidget) {
    TComboWidget* combo = Combo();
    // NoInsert keeps Return from adding the typed text as a new item, and duplicates stay allowed
    // because the framework's items may repeat.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    combo->setMaxVisibleItems(8);
    // A detached peer sends no notifications to its control.
    combo->OnShowPopup = [this] {
        if (!Detached())
            Notify(CBN_DROPDOWN);
    };
    combo->OnHidePopup = [this] {
        if (!Detached())
            Notify(CBN_CLOSEUP);
    };
    // Qt reports activated even when the chosen item is taken again; ChoiceChanges filters that
    // out.
    QObject::connect(combo, &QComboBox::activated, this, Report([this](int row) {
                         if (Combo()->ChoiceChanges(row))
                             Notify(CBN_SELCHANGE);
                     }));
    // Watching the view lets TranslateEvent see the keys that reach the list.
    Watch(combo->view());
    SetEditable(true);
}

TComboWidget* TComboBoxPeer::Combo() const {
    return static_cast<TComboWidget*>(Widget());
}

TComboBox& TComboBoxPeer::Box() const {
    return static_cast<TComboBox&>(Control());
}

QLineEdit* TComboBoxPeer::LineEdit() const {
    return Combo()->lineEdit();
}

QAbstractItemView* TComboBoxPeer::ItemView() const {
    return Combo()->view();
}

void TComboBoxPeer::SetEditable(bool editable) {
    if (editable == Combo()->isEditable())
        return;
    Combo()->setEditable(editable);
    if (!editable)
        return;
    // Typing completes nothing, as in the framework's combo box.
    Combo()->setCompleter(nullptr);
    // Qt makes a new line edit when the box becomes editable, so it is watched and connected here
    // each time; the early return above keeps that to once per edit.
    Watch(LineEdit());
    QObject::connect(LineEdit(), &QLineEdit::textEdited, this, Report([this](const QString& shown) {
                         // TextTyped chooses the matching item before CBN_EDITCHANGE, so OnChange
                         // already sees the new ItemIndex.
                         Box().TextTyped(TextFromDisplay(shown, Box().Text()));
                         Notify(CBN_EDITCHANGE);
                     }));
}

// The list closes on a key's shortcut check, before the key itself reaches it: a key that
// reaches the list once it has closed was the list's own, and goes no further.
bool TComboBoxPeer::TranslateEvent(QWidget* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // A key sent to the hidden view is swallowed, so it isn't handled a second time.
    if (key && watched == ItemView() && !watched->isVisible())
        return true;
    return TStdPeer::TranslateEvent(watched, event);
}

void TComboBoxPeer::SetListOpen(bool open) {
    Combo()->SetListOpen(open);
}

void TComboBoxPeer::SetText(const String& text) {
    ShowText(text);
}

int TComboBoxPeer::CurrentIndex() const {
    return Combo()->currentIndex();
}

void TComboBoxPeer::SetCurrent(int index, bool keepText) {
    QLineEdit* edit = LineEdit();
    // In the drop-down-list style there is no line edit, and nothing is saved.
    QString text = edit ? edit->text() : QString();
    int cursor = edit ? edit->cursorPosition() : 0;
    {
        // With signals blocked, currentIndexChanged does not fire, so the open list is moved to
        // the current item by hand just below.
        QSignalBlocker blocker(Combo());
        Combo()->setCurrentIndex(index);
    }
    Combo()->ShowCurrentInOpenList();
    // setCurrentIndex writes the item's text into the edit; with keepText the typed text and caret
    // are put back, as MatchItemToText needs while the user types.
    if (keepText && edit && edit->text() != text) {
        QSignalBlocker blocker(edit);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void TComboBoxPeer::SetDropDownCount(int count) {
    // A count of zero or less still shows one row.
    Combo()->setMaxVisibleItems(std::max(count, 1));
}

bool TComboBoxPeer::DroppedDown() const {
    return Combo()->view()->isVisible();
}

void TComboBoxPeer::SetDroppedDown(bool value) {
    if (value == DroppedDown())
        return;
    if (value)
        Combo()->showPopup();
    else
        Combo()->hidePopup();
}

// Qt chooses the first item put into an empty box; the framework chooses none.
void TComboBoxPeer::InsertItems(int index, std::span<const String> texts) {
    // Example: an empty box (current -1) given three items would choose item 0 in Qt; it is set
    // back to -1. A box that had a choice keeps the index Qt moved it to.
    int current = Combo()->currentIndex();
    ChangeItems([&] {
        Combo()->insertItems(index, DisplayTexts(texts));
        if (current < 0)
            Combo()->setCurrentIndex(-1);
    });
}

void TComboBoxPeer::DeleteItem(int index) {
    int current = Combo()->currentIndex();
    ChangeItems([&] {
        Combo()->removeItem(index);
        // Deleting the chosen item leaves nothing chosen, instead of the neighbour Qt would pick.
        if (index == current)
            Combo()->setCurrentIndex(-1);
    });
}

void TComboBoxPeer::ClearItems() {
    ChangeItems([&] { Combo()->clear(); });
}

void TComboBoxPeer::ChangeItems(const std::function<void()>& change) {
    QLineEdit* edit = LineEdit();
    QString text = edit ? edit->text() : QString();
    // Blocking the box for the whole change keeps item edits from raising index or text signals.
    QSignalBlocker blocker(Combo());
    change();
    // Changing items never alters what the edit shows.
    if (edit && edit->text() != text) {
        QSignalBlocker editBlocker(edit);
        edit->setText(text);
    }
}

// ---- TComboBox

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, MakePeer<TComboBoxPeer>), TPeerOf(Peer()), FItems(TypedPeer()) {
    // Clicks come from CBN_SELCHANGE, not from mouse messages.
    SetControlStyle(WithoutClickEvents(ControlStyle()));
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
}

void TComboBox::DrawItemsWith(TCanvas& canvas,
                              std::function<void(int index, const TRect& rect)> draw,
                              int itemHeight) {
    FItemHeight = itemHeight;
    TypedPeer().SetOwnerDraw(*this, canvas, std::move(draw), itemHeight);
}

void TComboBox::SetItemHeight(int value) {
    if (value > 0 && ::Change(FItemHeight, value))
        TypedPeer().SetItemHeight(value);
}

int TComboBox::ItemIndex() const {
    return TypedPeer().CurrentIndex();
}

void TComboBox::SetItemIndex(int value) {
    // Any out-of-range index, such as -5 or Count(), chooses nothing.
    if (value < -1 || value >= FItems.Count())
        value = -1;
    TypedPeer().SetCurrent(value, false);
    ShowItemText();
}

void TComboBox::ShowItemText() {
    // A drop-down list has no edit text of its own; Text reads the chosen item instead.
    if (FStyle == csDropDownList)
        return;
    int index = ItemIndex();
    TWinControl::SetText(index >= 0 ? FItems.Get(index) : String());
}

String TComboBox::Text() const {
    if (FStyle != csDropDownList)
        return TWinControl::Text();
    int index = ItemIndex();
    return index >= 0 ? FItems.Get(index) : String();
}

void TComboBox::SetText(const String& value) {
    if (FStyle == csDropDownList) {
        // IndexOf follows the list's case sensitivity; a text matching no item leaves nothing
        // chosen.
        SetItemIndex(FItems.IndexOf(value));
        return;
    }
    TWinControl::SetText(value);
    MatchItemToText();
}

void TComboBox::TextTyped(const String& value) {
    TWinControl::SetText(value);
    MatchItemToText();
}

// The selection follows the edit's text: the item that reads exactly like it, or none.
void TComboBox::MatchItemToText() {
    // The match is exact whatever the list's case sensitivity: "abc" typed does not choose an item
    // "ABC".
    const int match = FItems.IndexOfExactly(TWinControl::Text());
    if (match != ItemIndex())
        TypedPeer().SetCurrent(match, true);
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    FStyle = value;
    // Editable first: SetListOpen works on the line edit that SetEditable creates.
    TypedPeer().SetEditable(value != csDropDownList);
    TypedPeer().SetListOpen(value == csSimple);
    if (value != csDropDownList) {
        // The new edit gets the framework's text and the stored maximum length.
        TypedPeer().SetText(TWinControl::Text());
        SetMaxLength(FMaxLength);
    }
}

void TComboBox::SetDropDownCount(int value) {
    TypedPeer().SetDropDownCount(value);
}

bool TComboBox::DroppedDown() const {
    return TypedPeer().DroppedDown();
}

void TComboBox::SetDroppedDown(bool value) {
    TypedPeer().SetDroppedDown(value);
}

void TComboBox::SetMaxLength(int value) {
    FMaxLength = value;
    TypedPeer().SetMaxLength(value);
}

int TComboBox::SelStart() const {
    return TypedPeer().SelStart(Text());
}

void TComboBox::SetSelStart(int value) {
    TypedPeer().Select(Text(), value, 0);
}

int TComboBox::SelLength() const {
    return TypedPeer().SelLength(Text());
}

void TComboBox::SetSelLength(int value) {
    TypedPeer().Select(Text(), SelStart(), value);
}

String TComboBox::SelText() const {
    return SelectedBytes(Text(), SelStart(), SelLength());
}

void TComboBox::TypeChar(char key) {
    TTyped typed;
    if (!TypeKey(Text(), SelStart(), SelLength(), key, FMaxLength, typed))
        return;
    TextTyped(typed.Text);
    SetSelStart(typed.Caret);
    // Sent through Perform so that WndProc calls Change, as for typing in the edit.
    Perform(CN_COMMAND, MAKEWPARAM(0, CBN_EDITCHANGE), 0);
}

void TComboBox::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // While the list is down, Return and Escape close it.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (DroppedDown())
            Message.Result |= DLGC_WANTALLKEYS;
        return;
    case WM_CHAR:
        // A WM_CHAR that arrives while the peer is translating goes to the default handler instead
        // of being typed here.
        if (FStyle != csDropDownList && !TypedPeer().Translating()) {
            TypeChar(static_cast<char>(Message.WParam));
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::DefaultHandler(Message);
}

void TComboBox::WndProc(TMessage& Message) {
    if (Message.Msg != CN_COMMAND) {
        TWinControl::WndProc(Message);
        return;
    }
    switch (NotifyCode(Message)) {
    case CBN_SELCHANGE:
        // The edit shows the item's text before Click and Change, so their handlers read it.
        ShowItemText();
        Click();
        Change();
        break;
    case CBN_EDITCHANGE:
        Change();
        break;
    case CBN_DROPDOWN:
        if (OnDropDown)
            OnDropDown(this);
        break;
    default:
        TWinControl::WndProc(Message);
        break;
    }
}

void TComboBox::Change() {
    if (OnChange)
        OnChange(this);
}
