/*
 * Shows one table, chosen by key, as a list with one edit field per column, and adds, updates and
 * deletes its rows with SQL. DisplayInterface sets the window up: it asks about unsaved changes,
 * removes the previous table's fields, fills the list from the table's query (FillListView gives
 * each column but the last, hidden key column an edit field), adds fixed drop-down lists and lays
 * everything out. Picking a row loads it through ItializeDataField, which sets
 * state_.gblnMaintEditing; an edit enables Apply, and AddSaveRecord validates and then updates or
 * inserts depending on that flag. The table name, recordset, field count, row key, key value and
 * the editing and changed flags live in state_ and are shared by these routines. movingSelection_
 * stops the list from reloading rows while the code itself moves the selection.
 */
#include "frmMaint.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include "ChildArrangement.h"
#include "ColumnValues.h"
#include "ComError.h"
#include "ComboRoutines.h"
#include "CompanyPersist.h"
#include "Colour.h"
#include "Conversions.h"
#include "CurrentCompany.h"
#include "DeprSupport.h"
#include "DesktopState.h"
#include "ErrorReport.h"
#include "FieldRules.h"
#include "Format.h"
#include "ListView.h"
#include "ListViewSort.h"
#include "MaintDatabase.h"
#include "MaskedEdit.h"
#include "PartServices.h"
#include "Prompts.h"
#include "RecordSql.h"
#include "ShellConversions.h"
#include "StatusLine.h"
#include "Strings.h"
#include "Twips.h"
#include "TypingLimit.h"
#include "frmCompany.h"
#include "mdiMain.h"

namespace tally::desk {

namespace {

constexpr std::int32_t kRed = 255;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kGrey = 0xE0E0E0;
// kRed as text, for UpdateMaintStatusBar's number argument: toLong turns "255" back into 255,
// which is red.
const QString kRedText = QStringLiteral("255");
// Date columns get this mask, and ItializeDataField recognises a date field by comparing a field's
// mask with it.
const QString kDateMask = QStringLiteral("##/##/####");

// Design sizes in twips.
constexpr int kFormWidth = 8700;
constexpr int kFormHeight = 5845;  // 5500 and the status line's two extra lines, so the list keeps its rows
constexpr int kListLeft = 75;
constexpr int kListTop = 45;
constexpr int kCmdsWidth = 4130;
constexpr int kCmdsHeight = 615;
// Room for three lines: a record failing several checks gets a message for each, and none may be cut off.
constexpr int kStatusHeight = 660;
// The lowest height Form_Resize gives the list, also counted in the body's minimum height.
constexpr int kSmallestList = 600;
// The window is never smaller than this, nor than its edit area needs.
constexpr int kLeastWidth = 7700;
constexpr int kLeastHeight = 5000;

// A line edit paints its background with the Base role, so this greys fields that can't be used
// and whitens editable ones.
void setBackColour(QWidget& widget, std::int32_t number) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, ui::colourFromNumber(number));
    widget.setPalette(palette);
}

// A stored value as the list shows it: Null as one blank, yes/no as Yes or No whatever wrote it.
QString cellText(const vb::Variant& value, ado::DataType type) {
    // Null becomes a single space, not an empty string. ItializeDataField reads " " back as an
    // empty field and fillRowCells writes empty fields as " ", so both ends agree.
    if (value.isNull()) return QStringLiteral(" ");
    if (type == ado::DataType::Boolean) return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    return QString::fromStdString(vb::Trim(value.toString()));
}

// autoDefault is off so that Enter in a field does not press whichever button last had focus; only
// Apply is made default, by fieldEdited. The buttons sit 960 twips apart, at 240, 1200, 2160 and
// 3120.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    ui::placeTwips(*button, left, 200, 715, 315);
    return button;
}

// Twips a field needs to show its longest text of digits whole (a tax id such as "12-3456789"): the mask's
// places or as many characters as the field takes, with the box's frame and margins.
int shownTextWidth(const ui::MaskedEdit& edit) {
    // Without a mask the typing limit gives the count; with one, the length of Text() does, so
    // "##/##/####" counts 10 characters.
    const qsizetype characters = edit.mask().isEmpty() ? ui::TypingLimit::of(edit) : edit.Text().size();
    const QFontMetrics metrics(edit.font());
    // A line edit's size hint is 17 "x" wide plus its frame and margins: what is beyond the 17 are the margins.
    const int margins = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // The width of that many "0" digits plus the margins, converted from pixels to twips.
    return static_cast<int>(
        ui::toTwips(metrics.horizontalAdvance(QString(characters, QLatin1Char('0'))) + margins));
}

}  // namespace

frmMaint::frmMaint(QWidget* parent)
    : QMdiSubWindow(parent), database_([this] { UpdateMaintStatusBar({}, {}); }) {
    setObjectName(QStringLiteral("frmMaint"));
    // The window is destroyed once it closes, so openMaintenanceWindow then finds none and
    // showMaintenanceWindow builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // body_ is the sub-window's content widget, and every control below is placed inside it in
    // twips.
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("frmMaintBody"));
    setWidget(body_);

    lvMain_ = new ui::ListView(body_);
    lvMain_->setObjectName(QStringLiteral("lvMain"));
    lvMain_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMain_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMain_->setGridLines(true);
    ui::placeTwips(*lvMain_, kListLeft, kListTop, 6135, 2655);

    fraEdit_ = new QFrame(body_);
    fraEdit_->setObjectName(QStringLiteral("fraEdit"));
    fraEdit_->setFrameShape(QFrame::StyledPanel);
    // The frame starts at its base size; placeEditFields and ResetEditFields resize it to the
    // fields of the table shown.
    ui::placeTwips(*fraEdit_, 120, 2880, kEditFrameWidth, kEditFrameBaseHeight);

    fraCmds_ = new QFrame(body_);
    fraCmds_->setObjectName(QStringLiteral("fraCmds"));
    ui::placeTwips(*fraCmds_, 2040, 3840, kCmdsWidth, kCmdsHeight);
    cmdNew_ = makeButton(fraCmds_, "cmdNew", QStringLiteral("&New"),
                         QStringLiteral("Clear fields to add a new record."), 240);
    cmdDelete_ = makeButton(fraCmds_, "cmdDelete", QStringLiteral("&Delete"), QStringLiteral("Delete current record."),
                            1200);
    cmdCancel_ = makeButton(fraCmds_, "cmdCancel", QStringLiteral("&UnDo"), QStringLiteral("Undo current changes."),
                            2160);
    cmdSave_ = makeButton(fraCmds_, "cmdSave", QStringLiteral("&Apply"), QStringLiteral("Apply current changes."),
                          3120);

    lblStatusBar_ = new QLabel(body_);
    lblStatusBar_->setObjectName(QStringLiteral("lblStatusBar"));
    lblStatusBar_->setTextFormat(Qt::PlainText);
    lblStatusBar_->setWordWrap(true);
    lblStatusBar_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(*lblStatusBar_, 60, 4680, 8175, kStatusHeight);
    // kStatusGreen is the colour for plain messages; UpdateMaintStatusBar goes back to it whenever
    // no number is given.
    ui::setTextColour(*lblStatusBar_, kStatusGreen);

    // Element 0 of each edit array exists from the start; the others come with the table.
    auto* label = new QLabel(fraEdit_);
    label->setObjectName(QStringLiteral("lblEdit_0"));
    lblEdit_.push_back(label);
    auto* edit = new ui::MaskedEdit(fraEdit_);
    edit->setObjectName(QStringLiteral("mskEdit_0"));
    mskEdit_.push_back(edit);
    const FieldPlace first = fieldPlace(0);
    ui::placeTwips(*label, first.labelLeft, first.labelTop, kLabelWidth, kLabelHeight);
    ui::placeTwips(*edit, first.editLeft, first.editTop, 1215, kEditHeight);
    wireEditField(*edit);
    // Field 0's drop-down exists from the start, hidden. ResetEditFields clears and hides it
    // instead of deleting it, as it does with field 0 itself.
    makeCombo(0)->hide();

    connect(cmdNew_, &QPushButton::clicked, this, guarded(QStringLiteral("cmdNew_Click"), [this] {
        ResetEditMode();
        NewRecord();
    }));
    connect(cmdSave_, &QPushButton::clicked, this,
            guarded(QStringLiteral("cmdSave_Click"), [this] { AddSaveRecord(); }));
    connect(cmdDelete_, &QPushButton::clicked, this,
            guarded(QStringLiteral("cmdDelete_Click"), [this] { DeleteRecord(); }));
    connect(cmdCancel_, &QPushButton::clicked, this,
            guarded(QStringLiteral("cmdCancel_Click"), [this] { CancelCmd(); }));
    // Selection changes made by the code are ignored through movingSelection_ in selectionChanged.
    connect(lvMain_, &QTreeWidget::itemSelectionChanged, this,
            guarded(QStringLiteral("lvMain_Click"), [this] { selectionChanged(); }));
    // A click on the row that stays highlighted while the fields wait for a new record changes no selection, yet
    // the user asks for that row: it is loaded as any other clicked row is.
    connect(lvMain_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) {
        // guarded returns a callable, which is invoked at once with the clicked row captured.
        guarded(QStringLiteral("lvMain_Click"), [this, row] { rowClicked(row); })();
    });
    // A header click sorts the list by that column.
    connect(lvMain_, &ui::ListView::columnClicked, this, [this](int column) {
        guarded(QStringLiteral("lvMain_ColumnClick"), [this, column] { columnClicked(column); })();
    });

    // Form_Load; the window may not shrink below what its edit area needs.
    resize(ui::toPixels(kFormWidth), ui::toPixels(kFormHeight));
}

frmMaint::~frmMaint() = default;

// ---------------------------------------------------------------------------------------------------------------
// The shared routines' view.

ui::MaskedEdit* frmMaint::mskEdit(int index) {
    // An index outside the array gives nullptr instead of failing, so callers that may ask for a
    // missing field must check.
    return index >= 0 && index < static_cast<int>(mskEdit_.size()) ? mskEdit_[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

QComboBox* frmMaint::cboEdit(int index) {
    // cboEdit_ is a map keyed by field index because only some fields have a drop-down.
    const auto found = cboEdit_.find(index);
    return found == cboEdit_.end() ? nullptr : found->second;
}

QLabel* frmMaint::lblEdit(int index) const {
    return index >= 0 && index < static_cast<int>(lblEdit_.size()) ? lblEdit_[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

// An existing drop-down is reused, so asking twice for the same field never creates a second one.
QComboBox* frmMaint::loadCboEdit(int index) {
    if (QComboBox* existing = cboEdit(index)) return existing;
    return makeCombo(index);
}

QComboBox* frmMaint::makeCombo(int index) {
    auto* combo = new QComboBox(fraEdit_);
    combo->setObjectName(QStringLiteral("cboEdit_%1").arg(index));
    cboEdit_[index] = combo;
    // The field beneath always holds the entry shown (what the combo's Validate did on leaving it).
    connect(combo, &QComboBox::currentIndexChanged, this, guarded(QStringLiteral("cboEdit_Click"), [this, index, combo] {
        // A programmatic index change also passes through here, which keeps the field and the
        // drop-down in step while rows load.
        if (ui::MaskedEdit* field = mskEdit(index)) field->setTextValue(combo->currentText());
    }));
    // activated is emitted only when the user picks an entry, even the same one, so only a real
    // choice marks the record changed.
    connect(combo, &QComboBox::activated, this, guarded(QStringLiteral("cboEdit_DropDown"), [this] { fieldEdited(); }));
    return combo;
}

void frmMaint::UpdateMaintStatusBar(const QString& message, const QString& number) {
    // An empty number restores green; otherwise the number text is the colour, as with kRedText,
    // which gives red.
    trapStep(QStringLiteral("Error in UpdateMaintStatusBar. "), ErrorLayout::ErrorNumber, [&] {
        lblStatusBar_->setText(message);
        ui::setTextColour(*lblStatusBar_, number.isEmpty() ? kStatusGreen : toLong(number));
    });
}

void frmMaint::appendRedStatus(const QString& message) {
    // The message is appended, so several refusals in one delete attempt all stay visible; each
    // message starts with a space to keep them apart.
    ui::setTextColour(*lblStatusBar_, kRed);
    lblStatusBar_->setText(lblStatusBar_->text() + message);
}

// at() throws on a bad index, unlike mskEdit, so this is only for fields that exist.
QString frmMaint::fieldText(int index) const { return mskEdit_.at(static_cast<std::size_t>(index))->text(); }

// ---------------------------------------------------------------------------------------------------------------
// Set-up.

void frmMaint::companyChanged() {
    // Only the Form 4562 table is reloaded, and only when its list was read for a company other
    // than the open one; tableKey_ redisplays the same table.
    if (state_.gstrMaintTable == QLatin1String("tblMisc4562Data") && listedCompanyId_ != glngCompanyId)
        DisplayInterface(tableKey_);
}

bool frmMaint::DisplayInterface(const QString& key) {
    // Unsaved edits belong to the table shown now: they are saved, dropped or kept before anything is torn down.
    if (!SaveChangesPrompt()) return false;
    const QString prefix = QStringLiteral("Error in DisplayInterface ");
    // The previous table's fields are removed whatever the key turns out to be.
    trapStep(prefix, ErrorLayout::ErrorNumber, [&] { ResetEditFields(); });
    setHelpContextId(*this, kMaintHelpId);
    // The table entry supplies the table name, caption, help id, query and the loader name used in
    // error messages.
    if (const MaintTable* table = findMaintTable(key)) {
        // Every shared value goes back to MaintState's defaults before the new table fills them,
        // so no key, row or flag carries over.
        state_ = MaintState{};
        state_.gstrMaintTable = table->table;
        // The company the list was read for: recordInput writes under it and companyChanged
        // compares against it.
        listedCompanyId_ = glngCompanyId;
        tableKey_ = key;
        setWindowTitle(table->caption);
        setHelpContextId(*this, table->helpContextId);
        // A failing query is reported under the table's loader name, and set-up goes on with
        // whatever the list holds.
        try {
            FillListView(table->query());
        } catch (...) {
            showError(QStringLiteral("Error in ") + table->loader + QStringLiteral(". "), currentError(),
                      ErrorLayout::Source);
        }
        // Drop-downs are added after FillListView because they attach to edit fields that it
        // creates.
        trapStep(prefix, ErrorLayout::ErrorNumber, [&] { addFixedLists(*table); });
    }
    trapStep(prefix, ErrorLayout::ErrorNumber, [&] {
        ItializeDataField();
        // No row is loaded until the user picks one: the fields wait for a new record.
        if (!state_.gblnMaintEditing && lvMain_->rowCount() > 0) clearForNewRecord();
        // Lays the window out for the new edit area, which may be taller or wider than the last
        // table's.
        Form_Resize();
    });
    // For example "12 Items displayed."; this also replaces any message left from the previous
    // table.
    UpdateMaintStatusBar(QString::number(lvMain_->rowCount()) + QStringLiteral(" Items displayed."));
    // Returns false only when the user cancels the unsaved-changes prompt or the save it triggers
    // fails.
    return true;
}

void frmMaint::addFixedLists(const MaintTable& table) {
    for (const FixedList& list : table.fixedLists) {
        // Only editable fields get lists. With 5 columns the editable indexes are 0 to 3, so a
        // list for index 4, the key, is skipped.
        if (list.field > state_.gintMaintFieldCount - 2) continue;
        // AddCboBox is expected to create the drop-down; the next lines check that it did before
        // using it.
        AddCboBox(*this, static_cast<std::int16_t>(list.field));
        QComboBox* combo = cboEdit(list.field);
        if (!combo) continue;
        // Signals are blocked while filling, so currentIndexChanged does not write each entry into
        // the field; the field is set explicitly below.
        const QSignalBlocker quiet(combo);
        for (const FixedEntry& entry : list.entries) {
            combo->addItem(entry.text);
            if (entry.itemData) combo->setItemData(combo->count() - 1, *entry.itemData);
        }
        // Wide enough for its longest entry, which a short field would cut.
        combo->resize(std::max(combo->width(), combo->sizeHint().width()), combo->height());
        // The first entry is the default for a new record, matching showFirstEntry.
        combo->setCurrentIndex(0);
        if (ui::MaskedEdit* field = mskEdit(list.field)) {
            // The field beneath holds whichever entry is chosen ("Yes" in a yes/no field two characters long).
            int longest = ui::TypingLimit::of(*field);
            for (const FixedEntry& entry : list.entries)
                longest = std::max(longest, static_cast<int>(entry.text.size()));
            // The typing limit becomes the longest entry, e.g. 3 for "Yes" in a 2-character field,
            // so setting the field never cuts the entry short.
            ui::TypingLimit::set(*field, longest);
            field->setTextValue(combo->currentText());
        }
    }
}

void frmMaint::clearForNewRecord() {
    // Unlike NewRecord's branch for new records, which turns New off and UnDo on, this leaves New
    // usable and UnDo off, because nothing has been typed yet.
    ResetEditMode();
    NewRecord();
    cmdNew_->setEnabled(true);
    cmdCancel_->setEnabled(false);
}

void frmMaint::SaveTableIndexOfRecord() {
    trapStep(QStringLiteral("Error in SaveTableIndexOfRecord "), ErrorLayout::ErrorNumber, [&] {
        QTreeWidgetItem* row = lvMain_->selectedRow();
        // No selected row raises an error that trapStep reports.
        if (!row) raiseVbError(vberr::ObjectNotSet);
        // The key value comes from the last column, which is hidden and never has an edit field.
        state_.gvarMaintKeyValue = ui::ListView::cellText(row, lvMain_->columnCount() - 1);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// List and edit fields.

bool frmMaint::FillListView(const ado::RecordsetPtr& rs) {
    return trapStep(QStringLiteral("Error in FillListView. "), ErrorLayout::ErrorNumber, [&] {
        // A missing recordset raises an error that trapStep reports.
        if (!rs) raiseVbError(vberr::ObjectNotSet);
        // The recordset is kept so that bValid and recordInput can read the field names and types
        // later.
        state_.grsMaint = rs;
        lvMain_->clear();
        lvMain_->removeAllColumns();
        columnKinds_.clear();
        // The count includes the key column, so the editable fields are 0 to count - 2, the bound
        // every loop here uses.
        state_.gintMaintFieldCount = static_cast<std::int16_t>(rs->FieldCount());
        for (long i = 0; i < rs->FieldCount(); ++i) {
            const ado::FieldInfo& info = rs->fieldInfo(i);
            const QString name = QString::fromStdString(info.name);
            // columnLayout decides each column's width, alignment, kind and the size its edit
            // field allows.
            const ColumnLayout column =
                columnLayout(static_cast<int>(i), name, static_cast<int>(info.type), info.definedSize);
            lvMain_->addColumn(name, column.width, column.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
            // columnKinds_ is indexed by column, key column included; columnClicked reads it.
            columnKinds_.push_back(column.kind);
            // The last column is the key: it is hidden and the loop stops before CreateEditFields,
            // so it never gets a field.
            if (i == rs->FieldCount() - 1) {
                lvMain_->setColumnHidden(static_cast<int>(i), true);
                state_.gstrMaintKeyField = name;
                break;
            }
            CreateEditFields(static_cast<int>(i), column.width, name, column.size, column.kind);
        }
        // Rows are added once every column exists, so each cell has a column to go in.
        PopulateListView(*rs);
    });
}

void frmMaint::PopulateListView(const ado::Recordset& rs) {
    trapStep(QStringLiteral("Error in PopulateListView. "), ErrorLayout::ErrorNumber, [&] {
        // Blocking signals keeps each added row from firing selectionChanged and loading it.
        const QSignalBlocker quiet(lvMain_);
        for (const auto& values : rs.rows()) {
            // Every value, the key included, passes through cellText, so Null shows as " " and
            // yes/no fields show as Yes or No.
            QTreeWidgetItem* row = lvMain_->addRow(cellText(values.at(0), rs.fieldInfo(0).type));
            for (long j = 1; j < rs.FieldCount(); ++j)
                lvMain_->setCell(row, static_cast<int>(j),
                                 cellText(values.at(static_cast<std::size_t>(j)), rs.fieldInfo(j).type));
        }
    });
    // A column is at least as wide as its heading and its widest value, so nothing shows cut short.
    for (int i = 0; i < lvMain_->columnCount(); ++i)
        if (!lvMain_->isColumnHidden(i)) lvMain_->widenToContents(i);
    // With an empty table the fields are greyed and only New can be used.
    if (lvMain_->rowCount() == 0) DisableEditFields();
}

void frmMaint::CreateEditFields(int index, int width, const QString& name, int size, ColumnKind kind) {
    trapStep(QStringLiteral("Error in CreateEditFields. "), ErrorLayout::ErrorNumber, [&] {
        // All three areas are shown again, since a table may be displayed after they were hidden.
        lvMain_->setVisible(true);
        fraCmds_->setVisible(true);
        fraEdit_->setVisible(true);
        // Index 0 reuses the permanent pair; any other index gets a new pair only once, since
        // ResetEditFields leaves just element 0 between tables.
        if (index > 0 && index >= static_cast<int>(mskEdit_.size())) {
            auto* label = new QLabel(fraEdit_);
            label->setObjectName(QStringLiteral("lblEdit_%1").arg(index));
            auto* edit = new ui::MaskedEdit(fraEdit_);
            edit->setObjectName(QStringLiteral("mskEdit_%1").arg(index));
            // Each new field is placed after the previous one in the tab order, so Tab moves
            // through the fields in column order.
            QWidget::setTabOrder(mskEdit_.back(), edit);
            lblEdit_.push_back(label);
            mskEdit_.push_back(edit);
            wireEditField(*edit);
            label->show();
            edit->show();
        }
        QLabel* label = lblEdit(index);
        ui::MaskedEdit* edit = mskEdit(index);
        const auto position = static_cast<std::size_t>(index);
        // editWidths_ grows to hold this index and keeps each field's column width for
        // placeEditFields.
        if (editWidths_.size() <= position) editWidths_.resize(position + 1);
        editWidths_[position] = width;
        // The column name becomes the label, e.g. "Cost: ", and stays whole in the tool tip if the
        // label is cut.
        label->setText(TrimBlanks(name) + QStringLiteral(": "));
        label->setToolTip(TrimBlanks(name));
        ui::TypingLimit::set(*edit, editMaxLength(size));
        // A Date column gets the date mask; other fields keep none.
        if (kind == ColumnKind::Date) edit->setMask(kDateMask);
        // Every field so far is placed again, because the widest label so far sets the column
        // layout for all of them.
        placeEditFields(index);
    });
}

void frmMaint::placeEditFields(int lastIndex) {
    const QFontMetrics metrics(fraEdit_->font());
    int widest = 0;
    // The widest label text plus 30 twips of room sets the label width every field shares.
    for (int i = 0; i <= lastIndex; ++i)
        widest = std::max(widest, static_cast<int>(ui::toTwips(metrics.horizontalAdvance(lblEdit(i)->text()))) + 30);
    editColumns_ = editColumns(widest);
    for (int i = 0; i <= lastIndex; ++i) {
        // fieldPlace turns a field's index and the column layout into label and edit positions.
        const FieldPlace place = fieldPlace(i, editColumns_);
        ui::placeTwips(*lblEdit(i), place.labelLeft, place.labelTop, editColumns_.labelWidth, kLabelHeight);
        ui::MaskedEdit& edit = *mskEdit(i);
        // placedEditWidth takes both the column's width and the width the field's own text needs.
        ui::placeTwips(edit, place.editLeft, place.editTop,
                       placedEditWidth(i, editWidths_.at(static_cast<std::size_t>(i)), shownTextWidth(edit)),
                       kEditHeight);
    }
    // The frame keeps its position and takes the layout's width and a height for fields 0 to
    // lastIndex.
    ui::placeTwips(*fraEdit_, ui::toTwips(fraEdit_->x()), ui::toTwips(fraEdit_->y()), editColumns_.frameWidth,
                   editFrameHeight(lastIndex));
}

void frmMaint::wireEditField(ui::MaskedEdit& edit) {
    // The filter lets eventFilter select a field's text whenever the field gains focus.
    edit.installEventFilter(this);
    // Qt emits textEdited only for the user's own edits, not for text set by code, so loading a
    // row never marks it changed.
    connect(&edit, &QLineEdit::textEdited, this, guarded(QStringLiteral("mskEdit_KeyUp"), [this] { fieldEdited(); }));
    // Enter saves once Apply is the default button, as in a dialog.
    connect(&edit, &QLineEdit::returnPressed, this, guarded(QStringLiteral("mskEdit_KeyPress"), [this] {
        // Enter saves only when Apply is both enabled and default, which fieldEdited sets and
        // ItializeDataField and NewRecord clear.
        if (cmdSave_->isEnabled() && cmdSave_->isDefault()) cmdSave_->click();
    }));
}

bool frmMaint::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on, not consumed, so the field still gets its focus.
    if (event->type() == QEvent::FocusIn && qobject_cast<ui::MaskedEdit*>(watched)) SelectAllText();
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmMaint::fieldEdited() {
    // Clearing the status line removes the last save or validation message once the user types
    // again.
    SetDataChanged();
    cmdSave_->setEnabled(true);
    cmdSave_->setDefault(true);
    cmdCancel_->setEnabled(true);
    UpdateMaintStatusBar({}, {});
}

void frmMaint::ResetEditFields() {
    trapStep(QStringLiteral("Error in ResetEditFields. "), ErrorLayout::ErrorNumber, [&] {
        // Pairs are deleted from the end until only element 0 is left.
        while (mskEdit_.size() > 1) {
            delete mskEdit_.back();
            mskEdit_.pop_back();
            delete lblEdit_.back();
            lblEdit_.pop_back();
        }
        // Drop-down 0 is kept, cleared and hidden; every other one is deleted and erased, and
        // erase returns the next entry to visit.
        for (auto it = cboEdit_.begin(); it != cboEdit_.end();) {
            if (it->first == 0) {
                // Blocking signals keeps clearing the list from writing into field 0.
                const QSignalBlocker quiet(it->second);
                it->second->clear();
                it->second->hide();
                ++it;
            } else {
                delete it->second;
                it = cboEdit_.erase(it);
            }
        }
        mskEdit_[0]->setTextValue({});
        // The mask is removed because the next table's first column need not be a date.
        mskEdit_[0]->setMask({});
        mskEdit_[0]->show();
        lblEdit_[0]->setText({});
        ui::setTextColour(*lblEdit_[0], kBlack);
        lblEdit_[0]->show();
        // editColumns(0) is the layout for no labels; with the widths gone the frame goes back to
        // its base height.
        editColumns_ = editColumns(0);
        editWidths_.clear();
        ui::placeTwips(*fraEdit_, ui::toTwips(fraEdit_->x()), ui::toTwips(fraEdit_->y()), editColumns_.frameWidth,
                       kEditFrameBaseHeight);
    });
    UpdateMaintStatusBar({}, {});
}

void frmMaint::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, then the contents are laid out for the new size.
    QMdiSubWindow::resizeEvent(event);
    Form_Resize();
}

void frmMaint::Form_Resize() {
    // A resize can come before the constructor has created the body and the edit frame.
    if (!body_ || !fraEdit_) return;
    const int editHeight = static_cast<int>(ui::toTwips(fraEdit_->height()));
    // The edit area and the buttons always fit: the window keeps room for them and a few list rows.
    const int frameWidth = static_cast<int>(ui::toTwips(fraEdit_->width()));
    // For example a 7000-twip frame needs a body of 7000 + 150 + 150 = 7300 twips.
    const int bodyMinWidth = frameWidth + 2 * kListLeft + 150;
    // With a 1000-twip edit area the body needs 45 + 600 + 1000 + 615 + 75 + 660 + 100 = 3095
    // twips.
    const int bodyMinHeight = kListTop + kSmallestList + editHeight + kCmdsHeight + 75 + kStatusHeight + 100;
    body_->setMinimumSize(ui::toPixels(bodyMinWidth), ui::toPixels(bodyMinHeight));
    fitBody();

    const int width = static_cast<int>(ui::toTwips(body_->width()));
    const int height = static_cast<int>(ui::toTwips(body_->height()));
    const int listWidth = width - 250;
    // The list takes the height that is left. A 5000-twip body with a 1000-twip edit area gives
    // 5000 - 1000 - 615 - 660 - 400 = 2325, never less than 600.
    const int listHeight =
        std::max(height - editHeight - kCmdsHeight - kStatusHeight - 400, kSmallestList);
    ui::placeTwips(*lvMain_, kListLeft, kListTop, listWidth, listHeight);
    const int editTop = kListTop + listHeight;
    // The edit frame is centred under the list, or lined up with the list's left edge when it is
    // wider than the list.
    ui::placeTwips(*fraEdit_, kListLeft + std::max((listWidth - frameWidth) / 2, 0), editTop, frameWidth, editHeight);
    const int cmdsTop = editTop + editHeight;
    // The buttons are centred across the whole body.
    ui::placeTwips(*fraCmds_, std::max((width - kCmdsWidth) / 2, 0), cmdsTop, kCmdsWidth, kCmdsHeight);
    // The status line goes 75 twips under the buttons, as wide as the list.
    ui::placeTwips(*lblStatusBar_, 60, cmdsTop + kCmdsHeight + 75, width - 250, kStatusHeight);
}

// The window grows to hold the edit area of the table shown, its frame and title bar included.
void frmMaint::fitBody() {
    // Growing the window below triggers resizeEvent and Form_Resize, which call back here;
    // fitting_ stops that loop. A hidden window is fitted by showMaintenanceWindow after show.
    if (!isVisible() || fitting_) return;
    const QScopedValueRollback<bool> fitting(fitting_, true);
    // The size hint includes the window frame and title bar around the body's minimum, and is
    // never less than the design minimum.
    const QSize least = minimumSizeHint().expandedTo(QSize(ui::toPixels(kLeastWidth), ui::toPixels(kLeastHeight)));
    setMinimumSize(least);
    // The window only grows; a window already large enough keeps its size.
    if (width() < least.width() || height() < least.height()) resize(size().expandedTo(least));
}

void frmMaint::ItializeDataField() {
    // Unsaved edits come first; if the user cancels, or the save fails, no new row is loaded.
    if (!SaveChangesPrompt()) {
        // The fields keep the row they show, and so does the list.
        restoreLoadedSelection();
        return;
    }
    // The selected row is the one to load, not the clicked one, because the selection is what the
    // list shows.
    QTreeWidgetItem* row = lvMain_->selectedRow();
    // Without a selected row nothing is loaded and the fields, the key and the editing state stay together, so a
    // save never writes one row's fields under another row's key.
    if (lvMain_->rowCount() == 0 || !row) return;
    trapStep(QStringLiteral("Error in ItializeDataField. "), ErrorLayout::ErrorNumber, [&] {
        // mskEdit_Change after each field makes a drop-down field show and hold the matching
        // entry.
        mskEdit_[0]->setTextValue(ui::ListView::cellText(row, 0));
        mskEdit_Change(0);
        for (int j = 1; j <= state_.gintMaintFieldCount - 2; ++j) {
            const QString cell = ui::ListView::cellText(row, j);
            ui::MaskedEdit* edit = mskEdit(j);
            // " " from cellText means Null and loads as empty. A date field gets its cell
            // reformatted through CDate and Format as mm/dd/yyyy to suit the mask.
            if (cell == QLatin1String(" "))
                edit->setTextValue({});
            else if (edit->mask() == kDateMask)
                edit->setTextValue(QString::fromStdString(vb::Format(vb::CDate(cell.toStdString()), "mm/dd/yyyy")));
            else
                edit->setTextValue(cell);
            mskEdit_Change(j);
        }
        // The row's key is kept, so later updates and deletes find this row even after a sort
        // moves it.
        state_.gintMaintRow = ui::ListView::rowKey(row);
        SaveTableIndexOfRecord();
        ResetLabelColors();
        UpdateMaintStatusBar({}, {});
        // From here Apply updates this row instead of adding one.
        state_.gblnMaintEditing = true;
        state_.gblnMaintChanged = false;
        // Every field, not only the editable ones, is made focusable and white.
        for (ui::MaskedEdit* edit : mskEdit_) {
            edit->setFocusPolicy(Qt::StrongFocus);
            setBackColour(*edit, kWhite);
        }
        // Apply and UnDo stay off until something is edited; Delete is usable because a row is
        // loaded.
        cmdNew_->setEnabled(true);
        cmdDelete_->setEnabled(true);
        cmdCancel_->setEnabled(false);
        cmdSave_->setEnabled(false);
        cmdSave_->setDefault(false);
    });
}

void frmMaint::restoreLoadedSelection() {
    // movingSelection_ keeps this selection change from loading a row, and the rollback restores
    // its old value on return.
    const QScopedValueRollback<bool> moving(movingSelection_, true);
    // A row key of 0 means no row is loaded, so the selection is cleared.
    QTreeWidgetItem* loaded = state_.gintMaintRow ? lvMain_->rowByKey(state_.gintMaintRow) : nullptr;
    if (loaded)
        lvMain_->selectRow(loaded);
    else
        lvMain_->clearSelection();
}

void frmMaint::mskEdit_Change(int index) {
    QComboBox* combo = cboEdit(index);
    ui::MaskedEdit* edit = mskEdit(index);
    // Only fields with a visible drop-down are matched; others keep their text as it is.
    if (!combo || !edit || combo->isHidden()) return;
    trapStep(QStringLiteral("Error in mskEdit_Change. "), ErrorLayout::ErrorNumber, [&] {
        const QString text = edit->text();
        // A list with more than one entry starts on its second one.
        if (combo->count() > 1) combo->setCurrentIndex(1);
        // An empty field shows the list's second entry; a stored value shows as itself.
        if (!text.isEmpty() && text != QLatin1String(" ")) {
            // The entry GetCboIndex finds is used only if its trimmed text equals the field's text
            // exactly.
            const int found = GetCboIndex(text, *combo);
            if (TrimBlanks(combo->itemText(found)) == text) {
                combo->setCurrentIndex(found);
            } else {
                // A stored value the fixed list lacks joins the list (a class's method with its id), so that
                // saving the row writes back what it held instead of the list's first entry.
                combo->addItem(text);
                // In the class window the first drop-down lists methods; the added entry carries
                // the method's id, which recordInput sends as methodId.
                if (index == 0 && windowTitle() == kClassCaption) {
                    const QString methodId = QStringLiteral("Select ID from tblDeprMethods where Method = ") +
                                             keyText(text);
                    combo->setItemData(combo->count() - 1, database_.ReturnMaintValue(methodId));
                }
                combo->setCurrentIndex(combo->count() - 1);
            }
        }
        // Whichever entry ended up chosen is written back, so field and drop-down agree.
        edit->setTextValue(combo->currentText());
    });
}

void frmMaint::NewRecord() {
    trapStep(QStringLiteral("Error in NewRecord. "), ErrorLayout::ErrorNumber, [&] {
        // Without a loaded row the fields are blanked for a new record. With one, the fields keep
        // the row's values and only the buttons change; either way editing ends at the bottom, so
        // the next Apply adds a record.
        if (!state_.gblnMaintEditing) {
            for (int i = 0; i <= state_.gintMaintFieldCount - 2; ++i) {
                ui::MaskedEdit* edit = mskEdit(i);
                edit->setFocusPolicy(Qt::StrongFocus);
                setBackColour(*edit, kWhite);
                edit->setTextValue({});
                ui::setTextColour(*lblEdit(i), kBlack);
                showFirstEntry(i);
            }
            cmdCancel_->setEnabled(true);
            cmdDelete_->setEnabled(false);
            cmdNew_->setEnabled(false);
        } else {
            cmdDelete_->setEnabled(true);
            cmdNew_->setEnabled(true);
            cmdCancel_->setEnabled(false);
        }
        cmdSave_->setEnabled(false);
        cmdSave_->setDefault(false);
        // Focus goes to the first field only if the table has fields and that field could be
        // visible.
        if (state_.gintMaintFieldCount > 0 && mskEdit_[0]->isVisibleTo(this)) mskEdit_[0]->setFocus();
        state_.gblnMaintChanged = false;
        state_.gblnMaintEditing = false;
    });
}

void frmMaint::fillRowCells(QTreeWidgetItem* row) {
    lvMain_->setCell(row, 0, fieldText(0));
    for (int j = 1; j <= state_.gintMaintFieldCount - 2; ++j) {
        const QString text = fieldText(j);
        // Empty fields are stored as " ", as cellText writes Null, so ItializeDataField reads them
        // back as empty; field 0 is written as it stands.
        lvMain_->setCell(row, j, text.isEmpty() ? QStringLiteral(" ") : text);
    }
}

void frmMaint::ListviewUpdateRow() {
    trapStep(QStringLiteral("Error in ListviewUpdateRow. "), ErrorLayout::ErrorNumber, [&] {
        // The row is found by the key stored at load time, not by the selection, which may have
        // moved.
        QTreeWidgetItem* row = lvMain_->rowByKey(state_.gintMaintRow);
        if (!row) raiseVbError(vberr::ObjectNotSet);
        fillRowCells(row);
    });
}

void frmMaint::ListViewAddRow() {
    trapStep(QStringLiteral("Error in ListViewAddRow. "), ErrorLayout::ErrorNumber, [&] {
        // Adding and sorting move the selection; movingSelection_ stops those moves from loading
        // rows.
        const QScopedValueRollback<bool> moving(movingSelection_, true);
        QTreeWidgetItem* row = lvMain_->addRow(fieldText(0));
        fillRowCells(row);
        // The hidden key cell gets the key RetrieveKey reads back after the insert.
        lvMain_->setCell(row, state_.gintMaintFieldCount - 1, QString::number(RetrieveKey()));
        // The list is sorted again so that the new row takes its place among the others.
        SortListView(*lvMain_, 0, 129, 1);
    });
}

void frmMaint::ResetLabelColors() {
    // Stops at whichever comes first, the editable fields or the labels that exist.
    for (int i = 0; i <= state_.gintMaintFieldCount - 2 && i < static_cast<int>(lblEdit_.size()); ++i)
        ui::setTextColour(*lblEdit_[static_cast<std::size_t>(i)], kBlack);
}

void frmMaint::selectionChanged() {
    // Selection changes made by code are ignored.
    if (movingSelection_) return;
    ItializeDataField();
}

void frmMaint::rowClicked(QTreeWidgetItem* row) {
    // Only a click on the selected row counts; other clicks change the selection and are handled
    // by selectionChanged.
    if (movingSelection_ || !row || row != lvMain_->selectedRow()) return;
    // The row already shown while editing is not loaded again, which would undo nothing but cost a
    // prompt; a selected row while the fields wait for a new record is loaded.
    const bool shown = state_.gblnMaintEditing && ui::ListView::rowKey(row) == state_.gintMaintRow;
    if (!shown) ItializeDataField();
}

void frmMaint::columnClicked(int column) {
    const QScopedValueRollback<bool> moving(movingSelection_, true);
    // The column's alignment chooses between a text sort and a numeric or date sort.
    const bool rightAligned = lvMain_->columnAlignment(column) & Qt::AlignRight;
    if (!rightAligned) {
        SortListView(*lvMain_, column, 200, 0);
        return;
    }
    // A right-aligned column holds numbers or dates: its field's type says which.
    const bool date = column < static_cast<int>(columnKinds_.size()) &&
                      columnKinds_[static_cast<std::size_t>(column)] == ColumnKind::Date;
    SortListView(*lvMain_, column, date ? 7 : 20, 0);
}

void frmMaint::DisableEditFields() {
    // Only New is left usable, as nothing is loaded and nothing has been edited.
    cmdNew_->setEnabled(true);
    cmdCancel_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);
    for (int i = 0; i <= state_.gintMaintFieldCount - 2; ++i) {
        ui::MaskedEdit* edit = mskEdit(i);
        if (!edit) continue;
        edit->setTextValue({});
        // Grey fields with click focus show they hold no record, and Tab passes them by.
        setBackColour(*edit, kGrey);
        edit->setFocusPolicy(Qt::ClickFocus);
        // A drop-down left on the last row's entry would show what a record typed now does not store.
        showFirstEntry(i);
    }
}

// A field with a drop-down holds the drop-down's first entry, and the drop-down shows it.
void frmMaint::showFirstEntry(int index) {
    QComboBox* combo = cboEdit(index);
    // Fields without a drop-down, or whose drop-down is hidden, are left alone.
    if (!combo || combo->isHidden()) return;
    combo->setCurrentIndex(0);
    mskEdit(index)->setTextValue(combo->currentText());
}

// ---------------------------------------------------------------------------------------------------------------
// Validation and records.

bool frmMaint::bValid() {
    bool valid = false;  // a record whose checks could not run is not valid
    trapStep(QStringLiteral("Error in bValid. "), ErrorLayout::ErrorNumber, [&] {
        std::vector<EditField> fields;
        // Each editable field goes to the rules with its column name, its text and whether it
        // could be visible.
        for (int i = 0; i <= state_.gintMaintFieldCount - 2; ++i)
            fields.push_back({QString::fromStdString(state_.grsMaint->fieldInfo(i).name), fieldText(i),
                              mskEdit(i)->isVisibleTo(this)});
        FieldRules rules(fields);
        // The rules may rewrite field texts; changed texts are copied back into the fields below.
        const ValidationRun run = rules.bValid(state_.gstrMaintTable);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].text != fieldText(static_cast<int>(i))) mskEdit_[i]->setTextValue(fields[i].text);
        ResetLabelColors();
        UpdateMaintStatusBar(run.status, run.statusRed ? kRedText : QString());
        // Labels are all turned black first, so only the fields failing this run show red.
        for (int i : run.redLabels) ui::setTextColour(*lblEdit(i), kRed);
        if (run.focusField) mskEdit(*run.focusField)->setFocus();
        // The rules' gblnMaintFocusSet flag is copied into the shared state.
        state_.gblnMaintFocusSet = run.gblnMaintFocusSet;
        valid = run.valid;
    });
    return valid;
}

bool frmMaint::AddSaveRecord() {
    bool saved = false;
    trapStep(QStringLiteral("Error in AddSaveRecord. "), ErrorLayout::ErrorNumber, [&] {
        // bValid has already shown why a record is invalid. A loaded row is updated; otherwise a
        // new one is inserted.
        if (!bValid()) return;
        // The statement's own result: a rejected write keeps the window and its fields as they are.
        saved = state_.gblnMaintEditing ? SaveRecord() : AddRecord();
    });
    return saved;
}

RecordSqlInput frmMaint::recordInput() {
    // Collects what the SQL builders need: table, caption, each editable field's name, type and
    // text, the method id, the key and the company.
    RecordSqlInput input;
    input.table = state_.gstrMaintTable;
    input.caption = windowTitle();
    for (int i = 0; i <= state_.gintMaintFieldCount - 2; ++i) {
        const ado::FieldInfo& info = state_.grsMaint->fieldInfo(i);
        input.fields.push_back({QString::fromStdString(info.name), static_cast<int>(info.type), fieldText(i)});
    }
    // The first drop-down's current item data is the method id when it holds one; entries without
    // data leave methodId unset.
    if (QComboBox* methods = cboEdit(0); methods && methods->currentIndex() >= 0) {
        const QVariant id = methods->currentData();
        if (id.isValid()) input.methodId = id.toInt();
    }
    input.keyField = state_.gstrMaintKeyField;
    input.keyValue = state_.gvarMaintKeyValue;
    // The company whose rows the list shows, even when another company was opened since.
    input.companyId = listedCompanyId_;
    return input;
}

bool frmMaint::SaveRecord() {
    bool saved = false;
    trapStep(QStringLiteral("Error in SaveRecord. "), ErrorLayout::ErrorNumber, [&] {
        // ExecuteMaintSql gives the number of rows written, or nothing when the statement did not
        // run.
        const std::optional<long> rows = database_.ExecuteMaintSql(CreateUpdateSQL(recordInput()));
        // An update that found no row (deleted meanwhile) did not save anything.
        saved = rows && *rows > 0;
        if (!saved) {
            UpdateMaintStatusBar(QStringLiteral("Update failed."), kRedText);
            return;
        }
        // The list row changes only after the database did.
        ListviewUpdateRow();
        // Other windows showing this table are told about the write.
        tableWritten();
        UpdateMaintStatusBar(QStringLiteral("Record Updated."));
        // After an update the window goes back to waiting for a new record.
        ResetEditMode();
        NewRecord();
    });
    return saved;
}

bool frmMaint::AddRecord() {
    bool saved = false;
    trapStep(QStringLiteral("Error in AddRecord. "), ErrorLayout::ErrorNumber, [&] {
        const std::optional<long> rows = database_.ExecuteMaintSql(CreateInsertSQL(recordInput()));
        saved = rows && *rows > 0;
        if (!saved) {
            UpdateMaintStatusBar(QStringLiteral("Add failed."), kRedText);
            return;
        }
        // The new row gets its key from the database before the list is sorted.
        ListViewAddRow();
        tableWritten();
        UpdateMaintStatusBar(QStringLiteral("Record Added."));
        // editing was already off, so NewRecord blanks the fields for the next record.
        NewRecord();
    });
    return saved;
}

void frmMaint::DeleteRecord() {
    trapStep(QStringLiteral("Error in DeleteRecord. "), ErrorLayout::ErrorNumber, [&] {
        // Only a loaded row can be deleted.
        if (!state_.gblnMaintEditing) return;
        // DefaultButton2 makes Cancel the default, so Enter alone deletes nothing.
        const int answer = ui::prompts().msgBox(QStringLiteral("Delete ") + fieldText(0),
                                                ui::mb::OKCancel | ui::mb::Question | ui::mb::DefaultButton2,
                                                QStringLiteral("Confirm Delete"));
        if (answer != ui::mb::OK) return;
        // A class still used by an asset stays; CheckForClassID has put the reason in the status
        // line.
        if (windowTitle() == kClassCaption && CheckForClassID(toLong(state_.gvarMaintKeyValue))) return;
        // A company that is open or has assets stays; companyMayNotGo has said why.
        if (state_.gstrMaintTable == kCompanyTable && companyMayNotGo()) return;
        const std::optional<long> rows = database_.ExecuteMaintSql(
            CreateDeleteSQL(state_.gstrMaintTable, state_.gstrMaintKeyField, state_.gvarMaintKeyValue));
        // No count means the statement did not run; the list and fields stay as they were.
        if (!rows) return;
        if (*rows == 0) {
            UpdateMaintStatusBar(QStringLiteral("Delete failed."), kRedText);
            return;
        }
        tableWritten();
        // The row removed from the list is the row deleted, and its edits are gone with it.
        state_.gblnMaintChanged = false;
        {
            // The deleted row is selected before RemoveSortedItem runs on the form, with
            // movingSelection_ set so that this selection loads nothing.
            const QScopedValueRollback<bool> moving(movingSelection_, true);
            lvMain_->selectRow(lvMain_->rowByKey(state_.gintMaintRow));
            RemoveSortedItem(*this);
        }
        // With the last row gone the fields are greyed, as for an empty table.
        if (lvMain_->rowCount() == 0) {
            state_.gblnMaintEditing = false;
            DisableEditFields();
        } else if (state_.gblnMaintEditing && !lvMain_->rowByKey(state_.gintMaintRow)) {
            // No row took its place in the fields: they wait for a new record. (A sorted list has already
            // cleared them for one.)
            clearForNewRecord();
        }
    });
}

// What other windows show of the table: the asset window's own class list, read when its type was chosen, and the
// current company's name in the title and in every window opened after a rename.
void frmMaint::tableWritten() {
    // The class table reaches the asset window through its callback, when one is set.
    if (state_.gstrMaintTable == kClassTable) {
        if (const auto& classesChanged = partServices().assetClassesChanged) classesChanged();
    } else if (state_.gstrMaintTable == QLatin1String("tblCompany")) {
        // A change to the company table refreshes the name shown for the open company.
        RefreshCurrentCompanyName();
    }
}

bool frmMaint::CheckForClassID(std::int32_t id) {
    bool used = false;
    trapStep(QStringLiteral("Error in CheckForClassID. "), ErrorLayout::ErrorNumber, [&] {
        // A count of 1 or more means some asset uses the class.
        if (engine::DeprSupport().CheckClassId(id) >= 1) {
            appendRedStatus(QStringLiteral(" Can't Delete Class Id is used by an Asset.  "));
            used = true;
        }
    });
    return used;
}

// A company's assets, depreciation and Form 4562 rows hang on its id, and the program works for the open one.
bool frmMaint::companyMayNotGo() {
    // The key value of the loaded row is the company id.
    const std::int32_t id = toLong(state_.gvarMaintKeyValue);
    // The open company can't be deleted, whatever its assets.
    if (id == glngCompanyId) {
        appendRedStatus(QStringLiteral(" Can't Delete the open Company/Client.  "));
        return true;
    }
    // Any asset row for the company blocks the delete.
    if (engine::CompanyPersist().GetAssetList(id, 0)->RecordCount() > 0) {
        appendRedStatus(QStringLiteral(" Can't Delete Company has Assets.  "));
        return true;
    }
    return false;
}

std::int32_t frmMaint::RetrieveKey() {
    // Reads one value through the query RetrieveKeySQL builds from the table and its key field;
    // ListViewAddRow stores it in the new row's hidden key cell.
    return database_.ReturnMaintValue(RetrieveKeySQL(state_.gstrMaintTable, state_.gstrMaintKeyField));
}

// ---------------------------------------------------------------------------------------------------------------
// Commands and closing.

bool frmMaint::SaveChangesPrompt() {
    // With nothing changed there is nothing to ask about.
    if (!state_.gblnMaintChanged) return true;
    const int answer = ui::prompts().msgBox(QStringLiteral("Save Changes?"), ui::mb::YesNoCancel);
    if (answer == ui::mb::Yes) {
        // The shared fields are brought up to date before the save reads them.
        UpdateEditFields(*this);
        // A failed save counts as a refusal: the caller keeps the window and its fields as they
        // are.
        if (!AddSaveRecord()) return false;
        state_.gblnMaintChanged = false;
        return true;
    }
    if (answer == ui::mb::No) {
        // No drops the edits and lets the caller go on.
        state_.gblnMaintChanged = false;
        return true;
    }
    // Cancel, or any other answer, stops the caller.
    return false;
}

void frmMaint::CancelCmd() {
    trapStep(QStringLiteral("Error in CancelCmd. "), ErrorLayout::ErrorNumber, [&] {
        // The flag is cleared first so that reloading the row does not ask about the edits being
        // undone.
        state_.gblnMaintChanged = false;
        // The selected row's stored values replace the edits; without a selection the fields are
        // blanked for a new record.
        if (lvMain_->selectedRow()) {
            ItializeDataField();
        } else {
            ResetEditMode();
            NewRecord();
        }
        ResetLabelColors();
        cmdCancel_->setEnabled(false);
        UpdateMaintStatusBar({}, {});
    });
}

void frmMaint::closeEvent(QCloseEvent* event) {
    bool mayClose = true;
    trapStep(QStringLiteral("Error in Form_QueryUnload. "), ErrorLayout::ErrorNumber,
             [&] { mayClose = SaveChangesPrompt(); });
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The recordset is released before the position is saved and the window closes.
    ReleaseMaintRecordset();
    trapStep(QStringLiteral("Error in Form_Unload. "), ErrorLayout::ErrorNumber, [&] { SaveFormPosition(*this); });
    // The company picker opens only when this window was reached from it.
    if (gblnFromCompanyPicker) {
        // The picker opens once this window is gone, not from inside its closing.
        QTimer::singleShot(0, qApp, guarded(QStringLiteral("Form_Unload"), [] { ShowCompanyPicker(); }));
    }
    // The base class accepts the close, and WA_DeleteOnClose then destroys the window.
    QMdiSubWindow::closeEvent(event);
}

frmMaint* openMaintenanceWindow() {
    mdiMain* main = mainWindow();
    if (!main) return nullptr;
    // The first maintenance window found is returned, so at most one is reused for every table.
    for (QMdiSubWindow* window : main->mdiArea().subWindowList())
        if (auto* form = qobject_cast<frmMaint*>(window)) return form;
    return nullptr;
}

void showMaintenanceWindow(const QString& key) {
    mdiMain* main = mainWindow();
    if (!main) return;
    frmMaint* form = openMaintenanceWindow();
    if (!form) {
        // A new window is built only when none is open.
        form = new frmMaint;
        main->mdiArea().addSubWindow(form);
    }
    // The window is shown and activated whatever DisplayInterface returns; on false it keeps the
    // table it already showed.
    const bool shown = form->DisplayInterface(key);
    form->show();
    // fitBody does nothing while the window is hidden, so it runs after show.
    form->fitBody();
    keepInView(*form);
    main->mdiArea().setActiveSubWindow(form);
    Q_UNUSED(shown);
}

}  // namespace tally::desk
