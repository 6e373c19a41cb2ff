#include "platform/StdCtrls.h"
#include "platform/StdPeers.h"

#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QListView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <vector>

// The rows of a list box: texts, each with its object beside it; or, for a virtual list box, so
// many rows whose texts its control gives only when a row is read or shown.
class TListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        if (parent.isValid())
            return 0;
        return Virtual() ? FCount : static_cast<int>(FRows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return Virtual() ? DisplayText(Shown(FText(index.row()))) : FRows[index.row()].Text;
        if (role == ItemObjectRole && !Virtual())
            return FRows[index.row()].Object;
        return QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || Virtual() || index.row() >= rowCount())
            return false;
        TRow& row = FRows[index.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            row.Text = value.toString();
        else if (role == ItemObjectRole)
            row.Object = value;
        else
            return false;
        Q_EMIT dataChanged(index, index, {role});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    void Insert(int row, const QStringList& texts) {
        if (texts.isEmpty())
            return;
        beginInsertRows(QModelIndex(), row, row + static_cast<int>(texts.size()) - 1);
        std::vector<TRow> added;
        added.reserve(static_cast<size_t>(texts.size()));
        for (const QString& text : texts)
            added.push_back({text, QVariant()});
        FRows.insert(FRows.begin() + row, std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
        endInsertRows();
    }

    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        FRows.erase(FRows.begin() + row);
        endRemoveRows();
    }

    void Clear() {
        beginResetModel();
        FRows.clear();
        FCount = 0;
        endResetModel();
    }

    bool Virtual() const { return static_cast<bool>(FText); }
    void SetVirtual(std::function<String(int)> text) {
        beginResetModel();
        FRows.clear();
        FCount = 0;
        FText = std::move(text);
        endResetModel();
    }
    void SetCount(int count) {
        beginResetModel();
        FCount = count;
        endResetModel();
    }

private:
    // A row shows at most its first few thousand characters, cut where a character begins: a
    // report line a megabyte long would take seconds to lay out, and no screen shows it whole.
    static String Shown(String text) {
        constexpr size_t ShownBytes = 4096;
        if (text.size() <= ShownBytes)
            return text;
        size_t cut = ShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
        return text;
    }

    struct TRow {
        QString Text;
        QVariant Object;
    };
    std::vector<TRow> FRows;
    std::function<String(int)> FText;
    int FCount = 0;
};

namespace {

// The rows of a list box all have one height, that of a line of its font, and the list is as
// wide as its widest text. Qt would measure every row through its text layout at every layout
// of the list, which takes most of a second for the tens of thousands of lines of a large
// report; the rows are laid out as one size instead. The widest text is found by the sum of its
// characters' advances, and the few texts that sum puts widest are measured exactly, so that
// kerning, which the sum leaves out, does not pick the wrong one. A virtual list's texts are
// made only to be shown, so it is as wide as the widest row shown so far.
class TRowSizeDelegate : public QStyledItemDelegate {
public:
    TRowSizeDelegate(QListView* list, const TListBoxModel* model)
        : QStyledItemDelegate(list), FModel(model) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (FModel->Virtual())
            return size.expandedTo(QSize(FShownWidth, 0));
        for (int row : WidestRows(option.font))
            size = size.expandedTo(QStyledItemDelegate::sizeHint(option, FModel->index(row, 0)));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (FModel->Virtual())
            WidenTo(QStyledItemDelegate::sizeHint(option, index).width());
    }

private:
    // Rows whose texts measured exactly may turn out wider than the widest estimate.
    static constexpr size_t Measured = 16;

    // The list is laid out again once the painting is over.
    void WidenTo(int width) const {
        if (width <= FShownWidth)
            return;
        FShownWidth = width;
        QMetaObject::invokeMethod(
            const_cast<TRowSizeDelegate*>(this),
            [this] { Q_EMIT const_cast<TRowSizeDelegate*>(this)->sizeHintChanged(QModelIndex()); },
            Qt::QueuedConnection);
    }

    std::vector<int> WidestRows(const QFont& font) const {
        QFontMetricsF metrics(font);
        std::array<qreal, 256> latin1;
        for (int code = 0; code < 256; ++code)
            latin1[static_cast<size_t>(code)] = metrics.horizontalAdvance(QChar(code));
        auto estimate = [&](const QString& text) {
            qreal width = 0;
            for (QChar ch : text)
                width += ch.unicode() < 256 ? latin1[ch.unicode()] : metrics.horizontalAdvance(ch);
            return width;
        };
        const int count = FModel->rowCount();
        std::vector<std::pair<qreal, int>> widths;
        widths.reserve(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row)
            widths.emplace_back(estimate(FModel->index(row, 0).data().toString()), row);
        size_t kept = std::min(Measured, widths.size());
        std::partial_sort(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(kept),
                          widths.end(), std::greater<>());
        std::vector<int> rows;
        for (size_t i = 0; i < kept; ++i)
            rows.push_back(widths[i].second);
        return rows;
    }

    const TListBoxModel* FModel;
    mutable int FShownWidth = 0;
};

} // namespace

TListBoxPeer::TListBoxPeer(TControl& control) : TStdPeer(control, new QListView) {
    List()->setModel(new TListBoxModel(List()));
    List()->setSelectionMode(QAbstractItemView::SingleSelection);
    List()->setUniformItemSizes(true);
    List()->setItemDelegate(new TRowSizeDelegate(List(), &Model()));
    List()->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    List()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Watch(List()->viewport());
    QObject::connect(List()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     Report([this](const QItemSelection&, const QItemSelection&) {
                         if (!FHeld)
                             Notify(LBN_SELCHANGE);
                     }));
    QObject::connect(List(), &QListView::doubleClicked, this, Report([this](const QModelIndex&) {
                         if (!FHeld)
                             Notify(LBN_DBLCLK);
                     }));
}

QListView* TListBoxPeer::List() const {
    return static_cast<QListView*>(Widget());
}

TListBoxModel& TListBoxPeer::Model() const {
    return *static_cast<TListBoxModel*>(List()->model());
}

QModelIndex TListBoxPeer::Row(int row) const {
    return Model().index(row, 0);
}

QAbstractItemView* TListBoxPeer::ItemView() const {
    return List();
}

int TListBoxPeer::FocusedRow() const {
    return List()->currentIndex().row();
}

int TListBoxPeer::SelectedRow() const {
    ApplySelection();
    QModelIndexList selected = List()->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBoxPeer::FocusRow(int row) {
    ApplySelection();
    QScopedValueRollback<bool> held(FHeld, true);
    List()->selectionModel()->setCurrentIndex(Row(row), QItemSelectionModel::NoUpdate);
}

void TListBoxPeer::SelectRow(int row) {
    FSelecting.clear();
    QScopedValueRollback<bool> held(FHeld, true);
    if (row < 0) {
        List()->clearSelection();
        List()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    List()->selectionModel()->setCurrentIndex(Row(row), QItemSelectionModel::ClearAndSelect);
    List()->scrollTo(Row(row));
}

void TListBoxPeer::SetMultiSelect(bool multiSelect) {
    ApplySelection();
    QScopedValueRollback<bool> held(FHeld, true);
    List()->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

bool TListBoxPeer::RowSelected(int row) const {
    const auto pending = FSelecting.find(row);
    return pending != FSelecting.end() ? pending->second
                                       : List()->selectionModel()->isSelected(Row(row));
}

// The view gets them when the program asks for the selection as a whole, or when it is back in
// the event loop, before the list is painted again.
void TListBoxPeer::SetRowSelected(int row, bool selected) {
    if (!Row(row).isValid())
        return;
    if (FSelecting.empty())
        QMetaObject::invokeMethod(
            this, [this] { ApplySelection(); }, Qt::QueuedConnection);
    FSelecting[row] = selected;
}

// Runs of neighbouring rows become one range each.
void TListBoxPeer::ApplySelection() const {
    if (FSelecting.empty())
        return;
    QItemSelection selected, deselected;
    for (auto run = FSelecting.begin(); run != FSelecting.end();) {
        auto end = std::next(run);
        while (end != FSelecting.end() && end->first == std::prev(end)->first + 1 &&
               end->second == run->second)
            ++end;
        (run->second ? selected : deselected).select(Row(run->first), Row(std::prev(end)->first));
        run = end;
    }
    FSelecting.clear();
    QScopedValueRollback<bool> held(FHeld, true);
    List()->selectionModel()->select(deselected, QItemSelectionModel::Deselect);
    List()->selectionModel()->select(selected, QItemSelectionModel::Select);
}

int TListBoxPeer::SelectedCount() const {
    ApplySelection();
    return static_cast<int>(List()->selectionModel()->selectedIndexes().size());
}

int TListBoxPeer::TopRow() const {
    return List()->verticalScrollBar()->value();
}

void TListBoxPeer::SetTopRow(int row) {
    if (Row(row).isValid())
        List()->scrollTo(Row(row), QAbstractItemView::PositionAtTop);
}

int TListBoxPeer::RowAt(const TPoint& point) const {
    QModelIndex index =
        List()->indexAt(List()->viewport()->mapFrom(List(), QPoint(point.x, point.y)));
    return index.isValid() ? index.row() : -1;
}

TRect TListBoxPeer::RowRect(int row) const {
    if (!Row(row).isValid())
        return TRect{};
    QRect r = List()->visualRect(Row(row));
    QPoint topLeft = List()->viewport()->mapTo(List(), r.topLeft());
    return Bounds(topLeft.x(), topLeft.y(), r.width(), r.height());
}

void TListBoxPeer::InsertItems(int index, std::span<const String> texts) {
    ChangeItems([&] { Model().Insert(index, DisplayTexts(texts)); });
}

void TListBoxPeer::DeleteItem(int index) {
    ChangeItems([&] { Model().Remove(index); });
}

void TListBoxPeer::ClearItems() {
    ChangeItems([&] { Model().Clear(); });
}

void TListBoxPeer::SetVirtualRows(std::function<String(int)> text) {
    ChangeItems([&] { Model().SetVirtual(std::move(text)); });
}

void TListBoxPeer::SetRowCount(int count) {
    ChangeItems([&] { Model().SetCount(count); });
}

void TListBoxPeer::ChangeItems(const std::function<void()>& change) {
    ApplySelection();
    QScopedValueRollback<bool> held(FHeld, true);
    change();
}

// ---- TListBox

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner, MakePeer<TListBoxPeer>), TPeerOf(Peer()), FItems(*this, TypedPeer()) {
    SetControlStyle(WithoutClickEvents(ControlStyle()));
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
}

// The items of the old style go.
void TListBox::SetStyle(TListBoxStyle value) {
    if (value == FStyle)
        return;
    FItems.Clear();
    FStyle = value;
    FCount = 0;
    if (value == lbVirtual)
        TypedPeer().SetVirtualRows([this](int index) { return DoGetData(index); });
    else
        TypedPeer().SetVirtualRows({});
}

void TListBox::SetCount(int value) {
    if (FStyle != lbVirtual)
        return;
    FCount = std::max(0, value);
    TypedPeer().SetRowCount(FCount);
}

String TListBox::DoGetData(int index) const {
    String data;
    if (OnData)
        OnData(const_cast<TListBox*>(this), index, data);
    return data;
}

int TListBoxStrings::Count() const {
    return FBox.Style() == lbVirtual ? FBox.FCount : TControlStrings::Count();
}

String TListBoxStrings::Get(int index) const {
    if (FBox.Style() != lbVirtual)
        return TControlStrings::Get(index);
    CheckIndex(index, Count() - 1);
    return FBox.DoGetData(index);
}

void TListBoxStrings::Clear() {
    if (FBox.Style() == lbVirtual)
        FBox.SetCount(0);
    else
        TControlStrings::Clear();
}

int TListBox::ItemIndex() const {
    return FMultiSelect ? TypedPeer().FocusedRow() : TypedPeer().SelectedRow();
}

// With several selectable items only the focus moves, as the framework's list box does.
void TListBox::SetItemIndex(int value) {
    if (value < -1 || value >= FItems.Count())
        value = -1;
    if (FMultiSelect)
        TypedPeer().FocusRow(value);
    else
        TypedPeer().SelectRow(value);
}

void TListBox::SetMultiSelect(bool value) {
    FMultiSelect = value;
    TypedPeer().SetMultiSelect(value);
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= FItems.Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return TypedPeer().RowSelected(index);
}

void TListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= FItems.Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    if (!FMultiSelect) {
        if (value)
            SetItemIndex(index);
        else if (ItemIndex() == index)
            SetItemIndex(-1);
        return;
    }
    TypedPeer().SetRowSelected(index, value);
}

int TListBox::SelCount() const {
    return FMultiSelect ? TypedPeer().SelectedCount() : -1;
}

int TListBox::TopIndex() const {
    return TypedPeer().TopRow();
}

void TListBox::SetTopIndex(int value) {
    TypedPeer().SetTopRow(value);
}

int TListBox::ItemAtPos(const TPoint& pos, bool existing) const {
    int row = TypedPeer().RowAt(pos);
    if (row >= 0)
        return row;
    return existing ? -1 : FItems.Count();
}

TRect TListBox::ItemRect(int index) const {
    return TypedPeer().RowRect(index);
}

void TListBox::WndProc(TMessage& Message) {
    // A list box clicks and double-clicks through its notifications, not its mouse messages: a
    // double click counts only on an item.
    if (Message.Msg == CN_COMMAND && NotifyCode(Message) == LBN_SELCHANGE) {
        Click();
        return;
    }
    if (Message.Msg == CN_COMMAND && NotifyCode(Message) == LBN_DBLCLK) {
        DblClick();
        return;
    }
    TWinControl::WndProc(Message);
}
