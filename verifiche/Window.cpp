// SPDX-License-Identifier: GPL-3.0-or-later
#include "verifiche/Window.h"

#include "calc/Numbers.h"
#include "drawings/LayerKinds.h"
#include "drawings/Printed.h"
#include "drawings/Verdicts.h"
#include "physics/Outputs.h"
#include "physics/Reasons.h"
#include "verifiche/Announce.h"
#include "verifiche/DataFiles.h"
#include "verifiche/DrawingView.h"
#include "verifiche/Results.h"

#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace brivanto::verifiche {
namespace {

using physics::Column;
using physics::kFields;
using physics::kLayerColumns;
using physics::kWallColumns;

// The value a layer's cell left empty takes from the materials file, shown in
// the cell in grey.
constexpr int kTakenRole = Qt::UserRole + 1;
// The derived column after the layer columns: what kind of layer it is.
constexpr int kKindColumn = int(kLayerColumns);

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Column layerColumn(int column) {
    return static_cast<Column>(kWallColumns + std::size_t(column));
}

std::size_t layerField(int row, int column) {
    return physics::field(layerColumn(column), std::size_t(row));
}

// A column's help on one line, for a screen reader and a tooltip.
QString helpOf(Column column) {
    QString help = qt(physics::columnInfo(column).help);
    help.replace(u'\n', u' ');
    return help;
}

// The first clause of the help: "temperatura interna in gradi C". A colon
// within brackets belongs to the clause ("\"nuova\" (se vuoto: ...)").
QString shortHelp(Column column) {
    const QString help = helpOf(column);
    int depth = 0;
    for (qsizetype k = 0; k < help.size(); ++k) {
        const QChar c = help[k];
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        else if (depth == 0 && (c == u';' || c == u':') && k > 0)
            return help.left(k).trimmed();
    }
    return help.trimmed();
}

// Which group of the form a wall column sits in; a column not named here
// goes to the last, so that columns added to the table appear by themselves.
int groupOf(Column column) {
    switch (column) {
    case Column::Nome:
    case Column::Elemento:
    case Column::Flusso:
    case Column::Strati:
    case Column::M2:
    case Column::Rsi:
    case Column::Rse:
        return 0;
    case Column::Zona:
    case Column::GradiGiorno:
    case Column::Intervento:
    case Column::ULimite:
    case Column::Orientamento:
    case Column::Irradianza:
        return 1;
    case Column::T1:
    case Column::T2:
    case Column::UrInterna:
    case Column::UrEsterna:
    case Column::CondensaAmmissibile:
        return 2;
    default:
        break;
    }
    return 3;
}

// A layer cell's editor. Return ends the edit even while the material's
// completions are shown, whose list takes the key first and hands it to the
// box past the view's own handling.
class CellEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> finished;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && finished)
            finished();
    }
};

// The layers' cells: typed in place, each keystroke recomputing, the material
// completed from the materials file; an empty cell shows in grey what the
// materials file gives it.
class LayerDelegate : public QStyledItemDelegate {
public:
    LayerDelegate(Window* window, QStringListModel* names)
        : QStyledItemDelegate(window), window_(window), names_(names) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new CellEdit(parent);
        edit->setFrame(false);
        edit->finished = [this, edit] {
            emit const_cast<LayerDelegate*>(this)->commitData(edit);
            emit const_cast<LayerDelegate*>(this)->closeEditor(edit);
        };
        const int row = index.row(), column = index.column();
        edit->setAccessibleName(QStringLiteral("%1, strato %2: %3")
                                    .arg(qt(physics::fieldName(layerField(row, column))))
                                    .arg(row + 1)
                                    .arg(shortHelp(layerColumn(column))));
        if (layerColumn(column) == Column::Materiale) {
            auto* completer = new QCompleter(names_, edit);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setFilterMode(Qt::MatchContains);
            edit->setCompleter(completer);
            connect(completer, qOverload<const QString&>(&QCompleter::activated), edit,
                    [this, row, column](const QString& text) {
                        window_->setText(layerField(row, column), text);
                    });
        }
        connect(edit, &QLineEdit::textEdited, edit, [this, row, column, edit](const QString& text) {
            window_->setTextFrom(edit, layerField(row, column), text);
        });
        return edit;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString taken = index.data(kTakenRole).toString();
        if (!taken.isEmpty() && index.data().toString().isEmpty()) {
            QFont italic = option.font;
            italic.setItalic(true);
            size.setWidth(
                std::max(size.width(), QFontMetrics(italic).horizontalAdvance(taken) + 12));
        }
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shown(option);
        initStyleOption(&shown, index);
        const QString taken = index.data(kTakenRole).toString();
        if (shown.text.isEmpty() && !taken.isEmpty()) {
            shown.text = taken;
            shown.font.setItalic(true);
            shown.palette.setColor(QPalette::Text, option.palette.color(QPalette::PlaceholderText));
        }
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
    }

private:
    Window* window_;
    QStringListModel* names_;
};

// `text` in `box`, each of its lines set again only when it changed, so that
// the box lays out and repaints those alone and keeps its scrolling. A text
// with a character that starts a paragraph of its own is set whole.
void showText(QTextEdit* box, const QString& text) {
    static const QRegularExpression kBreaks(
        QStringLiteral("[\\r\\x{2028}\\x{2029}\\x{fdd0}\\x{fdd1}]"));
    if (text.contains(kBreaks)) {
        if (box->toPlainText() != text)
            box->setPlainText(text);
        return;
    }
    const QStringList lines = text.split(u'\n');
    QTextDocument* document = box->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextBlock block = document->begin();
    qsizetype k = 0;
    for (; k < lines.size() && block.isValid(); ++k, block = block.next()) {
        if (block.text() == lines[k])
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[k]);
    }
    if (block.isValid()) {
        // Fewer lines than before: the rest goes from the end of the last one.
        cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.movePosition(QTextCursor::End);
    for (; k < lines.size(); ++k) {
        cursor.insertBlock();
        cursor.insertText(lines[k]);
    }
    cursor.endEditBlock();
}

// `path` kept in the settings under `key` for the next run. The settings file
// is written (and synced to the disk) only when it changes: a start on the
// files of the last one leaves it alone.
void remember(const QString& key, const QString& path) {
    QSettings settings;
    if (settings.value(key).toString() != path)
        settings.setValue(key, path);
}

// The header of a sheet asked for, kept between runs.
class PrintDialog : public QDialog {
public:
    explicit PrintDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Stampa scheda"));
        auto* form = new QFormLayout(this);
        QSettings settings;
        const std::pair<const char*, QString> fields[] = {
            {"progetto", QStringLiteral("&Progetto")},
            {"committente", QStringLiteral("&Committente")},
            {"localita", QStringLiteral("&Località")},
            {"tecnico", QStringLiteral("&Tecnico")},
            {"data", QStringLiteral("&Data (vuota: oggi)")}};
        for (const auto& [key, label] : fields) {
            auto* edit = new QLineEdit(
                settings.value(QStringLiteral("scheda/") + QString::fromLatin1(key)).toString(),
                this);
            edit->setAccessibleName(QString(label).remove(u'&'));
            form->addRow(label, edit);
            edits_.push_back({QString::fromLatin1(key), edit});
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Scegli il file…"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form->addRow(buttons);
    }

    sheet::SheetHeader header() const {
        QSettings settings;
        sheet::SheetHeader header;
        std::string* into[] = {&header.project, &header.client, &header.place, &header.technician,
                               &header.date};
        for (std::size_t k = 0; k < edits_.size(); ++k) {
            settings.setValue(QStringLiteral("scheda/") + edits_[k].first,
                              edits_[k].second->text());
            *into[k] = edits_[k].second->text().toStdString();
        }
        return header;
    }

private:
    std::vector<std::pair<QString, QLineEdit*>> edits_;
};

} // namespace

Window::Window() {
    setWindowTitle(QStringLiteral("Brivanto Verifiche"));
    for (std::size_t f = 0; f < kFields; ++f) {
        texts_[f] = std::string(absentText(f));
        present_[f] = true;
    }
    materialNames_ = new QStringListModel(this);
    buildMenus();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* formArea = new QScrollArea(splitter);
    formArea->setWidget(buildForm());
    formArea->setWidgetResizable(true);
    formArea->setFrameShape(QFrame::NoFrame);
    splitter->addWidget(formArea);

    auto* middle = new QSplitter(Qt::Vertical, splitter);
    middle->addWidget(buildLayers());
    auto* drawingsBox = new QWidget(middle);
    auto* drawingsLayout = new QVBoxLayout(drawingsBox);
    drawingsLayout->setContentsMargins(0, 0, 0, 0);
    section_ = new DrawingView(DrawingView::Kind::Section, drawingsBox);
    section_->setAccessibleName(QStringLiteral("Sezione dell'elemento"));
    glaser_ = new DrawingView(DrawingView::Kind::Glaser, drawingsBox);
    glaser_->setAccessibleName(QStringLiteral("Diagramma di Glaser"));
    drawingsLayout->addWidget(section_);
    drawingsLayout->addWidget(glaser_);
    drawingsLayout->addStretch();
    auto* drawingsArea = new QScrollArea(middle);
    drawingsArea->setWidget(drawingsBox);
    drawingsArea->setWidgetResizable(true);
    middle->addWidget(drawingsArea);
    middle->setStretchFactor(1, 1);
    splitter->addWidget(middle);
    splitter->addWidget(buildResults());
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    statusBar();
    resize(1360, 860);
    recompute();
    updateCaption();
}

void Window::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Apri…"), QKeySequence::Open, this, &Window::chooseOpen);
    file->addAction(QStringLiteral("&Salva"), QKeySequence::Save, this, [this] {
        if (file_)
            save();
        else
            chooseSaveAs();
    });
    file->addAction(QStringLiteral("Salva &come…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
                    this, &Window::chooseSaveAs);
    file->addAction(QStringLiteral("Stampa &scheda…"), QKeySequence::Print, this,
                    &Window::choosePrint);
    file->addSeparator();
    file->addAction(QStringLiteral("File dei &materiali…"), this, &Window::chooseMaterials);
    file->addAction(QStringLiteral("File del c&lima…"), this, &Window::chooseClimate);
    file->addAction(QStringLiteral("Se&nza file del clima"), this, [this] {
        climate_.reset();
        ++dataFiles_;
        climatePath_.clear();
        recompute();
        updateCaption();
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Esci"), QKeySequence(QStringLiteral("Ctrl+Q")), this,
                    &QWidget::close);
    QMenu* layers = menuBar()->addMenu(QStringLiteral("S&trati"));
    layers->addAction(QStringLiteral("&Aggiungi strato"), QKeySequence(QStringLiteral("Alt+Ins")),
                      this, &Window::addLayer);
    layers->addAction(QStringLiteral("&Rimuovi strato"), QKeySequence(QStringLiteral("Alt+Del")),
                      this, &Window::removeLayer);
    layers->addAction(QStringLiteral("Sposta &su"), QKeySequence(QStringLiteral("Alt+Up")), this,
                      [this] { moveLayer(-1); });
    layers->addAction(QStringLiteral("Sposta &giù"), QKeySequence(QStringLiteral("Alt+Down")), this,
                      [this] { moveLayer(1); });
}

QWidget* Window::buildForm() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    const QString titles[] = {QStringLiteral("Elemento"), QStringLiteral("Sito e requisiti"),
                              QStringLiteral("Condizioni"), QStringLiteral("Altri dati")};
    QFormLayout* forms[4] = {};
    QGroupBox* groups[4] = {};
    for (int g = 0; g < 4; ++g) {
        groups[g] = new QGroupBox(titles[g], box);
        forms[g] = new QFormLayout(groups[g]);
        forms[g]->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        layout->addWidget(groups[g]);
    }
    layout->addStretch();
    for (std::size_t c = 0; c < kWallColumns; ++c) {
        const auto column = static_cast<Column>(c);
        auto* edit = new QLineEdit(box);
        const QString name = qt(physics::columnInfo(column).name);
        edit->setAccessibleName(name + QStringLiteral(", ") + shortHelp(column));
        edit->setToolTip(helpOf(column));
        edit->setObjectName(name);
        auto* label = new QLabel(name, box);
        label->setBuddy(edit);
        label->setToolTip(helpOf(column));
        forms[groupOf(column)]->addRow(label, edit);
        const std::size_t f = physics::field(column);
        // Typed, pasted or set by a screen reader; not the window's own setting.
        connect(edit, &QLineEdit::textChanged, this, [this, f, edit](const QString& text) {
            if (showing_)
                return;
            editedFrom_ = edit;
            setText(f, text);
        });
        fields_[c] = edit;
    }
    if (forms[3]->rowCount() == 0)
        groups[3]->hide();
    return box;
}

QWidget* Window::buildLayers() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("S&trati, dall'interno"), box);
    layout->addWidget(title);
    layers_ = new QTableWidget(0, kKindColumn + 1, box);
    title->setBuddy(layers_);
    layers_->setAccessibleName(QStringLiteral("Strati, dall'interno"));
    QStringList headers;
    for (int c = 0; c < kKindColumn; ++c)
        headers << qt(physics::columnLabel(layerColumn(c)));
    headers << QStringLiteral("tipo di strato");
    layers_->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < kKindColumn; ++c)
        layers_->horizontalHeaderItem(c)->setToolTip(helpOf(layerColumn(c)));
    layers_->setItemDelegate(new LayerDelegate(this, materialNames_));
    layers_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    layers_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layers_->setWordWrap(false);
    layers_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(layers_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (showing_ || item->column() >= kKindColumn)
            return;
        setText(layerField(item->row(), item->column()), item->text());
    });
    // Tall enough for the six layers a wall may have, and no taller: the
    // drawings below take the rest.
    layers_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layers_->setFixedHeight(layers_->horizontalHeader()->sizeHint().height() +
                            kMaxLayers * layers_->verticalHeader()->defaultSectionSize() +
                            layers_->horizontalScrollBar()->sizeHint().height() +
                            2 * layers_->frameWidth() + 2);
    layout->addWidget(layers_);
    auto* buttons = new QHBoxLayout;
    const std::pair<QString, std::function<void()>> actions[] = {
        {QStringLiteral("&Aggiungi"), [this] { addLayer(); }},
        {QStringLiteral("&Rimuovi"), [this] { removeLayer(); }},
        {QStringLiteral("Sposta s&u"), [this] { moveLayer(-1); }},
        {QStringLiteral("Sposta gi&ù"), [this] { moveLayer(1); }}};
    for (const auto& [label, action] : actions) {
        auto* button = new QPushButton(label, box);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    return box;
}

QWidget* Window::buildResults() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    headline_ = new QLabel(box);
    QFont big = headline_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    headline_->setFont(big);
    headline_->setWordWrap(true);
    headline_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(headline_);
    auto* title = new QLabel(QStringLiteral("Ris&ultati (colonne di brivanto-calc)"), box);
    layout->addWidget(title);
    results_ = new QTableWidget(0, 2, box);
    title->setBuddy(results_);
    results_->setAccessibleName(QStringLiteral("Risultati"));
    results_->setHorizontalHeaderLabels({QStringLiteral("colonna"), QStringLiteral("valore")});
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setWordWrap(true);
    results_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    results_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Rows are measured again only when what they hold may need another
    // height (a reason comes or goes): measuring every wrapped row at each
    // keystroke would cost more than all the rest.
    results_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(results_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { results_->resizeRowsToContents(); });
    layout->addWidget(results_, 2);
    auto* verdictsTitle = new QLabel(QStringLiteral("&Verifiche e note"), box);
    layout->addWidget(verdictsTitle);
    verdicts_ = new QTextEdit(box);
    verdicts_->setReadOnly(true);
    verdicts_->setAcceptRichText(false);
    // Latin text needs no shaping, which would cost more than the rest of an
    // edit.
    QFont unshaped = verdicts_->font();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    verdicts_->setFont(unshaped);
    // A text that grows past the box would narrow it for a scroll bar and wrap
    // every line again, and widen it back as it shrinks.
    verdicts_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verdicts_->setUndoRedoEnabled(false);
    verdicts_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    verdicts_->setAccessibleName(QStringLiteral("Verifiche e note"));
    verdictsTitle->setBuddy(verdicts_);
    layout->addWidget(verdicts_, 1);
    box->setMinimumWidth(380);
    return box;
}

QLineEdit* Window::fieldEdit(Column column) const {
    const auto c = static_cast<std::size_t>(column);
    return c < kWallColumns ? fields_[c] : nullptr;
}

int Window::layerCount() const {
    return layers_->rowCount();
}

void Window::setText(std::size_t field, const QString& text) {
    const std::string value = text.toStdString();
    if (texts_[field] == value && present_[field])
        return;
    texts_[field] = value;
    present_[field] = true;
    modified_ = true;
    recompute();
    updateCaption();
}

void Window::setTextFrom(QWidget* box, std::size_t field, const QString& text) {
    editedFrom_ = box;
    setText(field, text);
}

void Window::setRowCount(int rows) {
    texts_[physics::field(Column::Strati)] = std::to_string(rows);
    present_[physics::field(Column::Strati)] = true;
    modified_ = true;
    recompute();
    updateCaption();
}

void Window::addLayer() {
    const int rows = layerCount();
    if (rows >= kMaxLayers)
        return fail(QStringLiteral("una parete ha al più %1 strati").arg(kMaxLayers));
    for (int c = 0; c < kKindColumn; ++c) {
        texts_[layerField(rows, c)].clear();
        present_[layerField(rows, c)] = true;
    }
    setRowCount(rows + 1);
    layers_->setCurrentCell(rows, 0);
}

void Window::removeLayer() {
    const int rows = layerCount();
    const int at = layers_->currentRow();
    if (rows <= 1 || at < 0)
        return fail(
            QStringLiteral("scegli nella tabella lo strato da togliere; ne resta almeno uno"));
    for (int k = at; k + 1 < kMaxLayers; ++k)
        for (int c = 0; c < kKindColumn; ++c) {
            texts_[layerField(k, c)] = texts_[layerField(k + 1, c)];
            present_[layerField(k, c)] = present_[layerField(k + 1, c)];
        }
    for (int c = 0; c < kKindColumn; ++c)
        texts_[layerField(kMaxLayers - 1, c)].clear();
    setRowCount(rows - 1);
}

void Window::moveLayer(int by) {
    const int at = layers_->currentRow();
    const int to = at + by;
    if (at < 0 || to < 0 || to >= layerCount())
        return;
    for (int c = 0; c < kKindColumn; ++c) {
        std::swap(texts_[layerField(at, c)], texts_[layerField(to, c)]);
        std::swap(present_[layerField(at, c)], present_[layerField(to, c)]);
    }
    modified_ = true;
    recompute();
    layers_->setCurrentCell(to, layers_->currentColumn());
    updateCaption();
}

void Window::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (stale_)
        recompute();
}

void Window::recompute() {
    for (std::size_t f = 0; f < kFields; ++f) {
        entry_.texts[f] = texts_[f];
        entry_.present[f] = present_[f];
    }
    const physics::EvaluationContext context{materials_ ? &*materials_ : nullptr,
                                             climate_ ? &*climate_ : nullptr};
    physics::evaluate(entry_, context, evaluation_);
    // Before the window shows, its start (the data files, the file) sets up
    // the wall in steps: the boxes and drawings follow once, when seen.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    showing_ = true;
    const physics::Evaluation& e = evaluation_;
    for (std::size_t c = 0; c < kWallColumns; ++c) {
        const QString text = qt(texts_[c]);
        if (fields_[c]->text() != text)
            fields_[c]->setText(text);
        // A window column that the file lacks: what its absence stands for.
        QString absent;
        if (!present_[c]) {
            switch (static_cast<Column>(c)) {
            case Column::Strati:
                absent = qt(e.windowTexts.count);
                break;
            case Column::T1:
                absent = qt(e.windowTexts.t1);
                break;
            case Column::T2:
                absent = qt(e.windowTexts.t2);
                break;
            case Column::M2:
                absent = qt(e.windowTexts.area);
                break;
            default:
                break;
            }
        }
        if (fields_[c]->placeholderText() != absent)
            fields_[c]->setPlaceholderText(absent);
    }
    showLayers();
    showResults();
    showing_ = false;
    // The drawings show the layers and the conditions, never the element's
    // name: typing it draws nothing again.
    std::string drawn = std::to_string(dataFiles_);
    for (std::size_t f = 0; f < kFields; ++f)
        if (f != physics::field(Column::Nome))
            drawn.append(1, '\n').append(present_[f] ? "+" : "-").append(texts_[f]);
    if (drawn != drawn_) {
        drawn_ = std::move(drawn);
        section_->show(&evaluation_);
        glaser_->show(&evaluation_);
    }
}

void Window::showLayers() {
    const physics::Evaluation& e = evaluation_;
    if (!e.input.layers.empty() && int(e.input.layers.size()) != layers_->rowCount())
        layers_->setRowCount(int(e.input.layers.size()));
    // The cell being typed in keeps its editor's text.
    const QWidget* focus = QApplication::focusWidget();
    const QModelIndex editing = focus && focus->parentWidget() == layers_->viewport()
                                    ? layers_->currentIndex()
                                    : QModelIndex();
    for (int k = 0; k < layers_->rowCount(); ++k) {
        const physics::LayerInput* layer =
            std::size_t(k) < e.input.layers.size() ? &e.input.layers[std::size_t(k)] : nullptr;
        for (int c = 0; c <= kKindColumn; ++c) {
            QTableWidgetItem* item = layers_->item(k, c);
            if (!item) {
                item = new QTableWidgetItem;
                if (c == kKindColumn)
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                layers_->setItem(k, c, item);
            }
            if (c == kKindColumn) {
                const QString kind = layer ? qt(drawings::typeName(*layer)) : QString();
                if (item->text() != kind)
                    item->setText(kind);
                continue;
            }
            const std::size_t f = layerField(k, c);
            const QString text = qt(texts_[f]);
            if (item->text() != text && !(editing.row() == k && editing.column() == c))
                item->setText(text);
            // What an empty cell takes from the materials file.
            QString taken;
            if (!present_[f] && layerColumn(c) == Column::Sp)
                taken = qt(e.windowTexts.thickness[std::size_t(k)]);
            else if (!present_[f] && layerColumn(c) == Column::Lamda)
                taken = qt(e.windowTexts.lambda[std::size_t(k)]);
            else if (layer && texts_[f].empty()) {
                std::optional<double> value;
                switch (layerColumn(c)) {
                case Column::Lamda:
                    value = layer->lambda;
                    break;
                case Column::Densita:
                    value = layer->density;
                    break;
                case Column::Calore:
                    value = layer->specificHeat;
                    break;
                case Column::Mu:
                    value = e.layers[std::size_t(k)].matched ? layer->mu : std::nullopt;
                    break;
                case Column::Tipo:
                    if (layer->plaster)
                        taken = QStringLiteral("intonaco");
                    break;
                default:
                    break;
                }
                if (value)
                    taken = qt(formatDouble(*value));
            }
            if (item->data(kTakenRole).toString() != taken) {
                item->setData(kTakenRole, taken);
                item->setData(Qt::AccessibleTextRole,
                              taken.isEmpty() ? QVariant()
                                              : QVariant(taken + QStringLiteral(" (dal file)")));
            }
        }
    }
}

void Window::showResults() {
    const physics::Evaluation& e = evaluation_;
    std::vector<const physics::OutputColumn*> columns;
    for (const physics::OutputColumn& column : physics::outputColumns())
        if (climate_ || !column.monthly)
            columns.push_back(&column);
    bool reshaped = results_->rowCount() != int(columns.size());
    results_->setRowCount(int(columns.size()));
    for (int r = 0; r < int(columns.size()); ++r) {
        const physics::OutputColumn& column = *columns[std::size_t(r)];
        const ResultCell cell = resultCell(column, e);
        const QString value =
            cell.text.empty() ? QStringLiteral("— ") + qt(cell.why) : qt(cell.text);
        QTableWidgetItem* name = results_->item(r, 0);
        if (!name) {
            name = new QTableWidgetItem(qt(column.name));
            QString help = qt(column.help);
            name->setToolTip(help.replace(u'\n', u' '));
            results_->setItem(r, 0, name);
            results_->setItem(r, 1, new QTableWidgetItem);
        } else if (name->text() != qt(column.name)) {
            name->setText(qt(column.name));
        }
        QTableWidgetItem* item = results_->item(r, 1);
        if (item->text() != value) {
            reshaped = reshaped || cell.text.empty() || item->text().startsWith(u'—');
            item->setText(value);
            item->setForeground(cell.text.empty() ? palette().color(QPalette::PlaceholderText)
                                                  : palette().color(QPalette::Text));
        }
    }

    if (reshaped)
        results_->resizeRowsToContents();

    // The headline, the verdicts with their criteria, the notes on the texts.
    QString headline;
    if (e.transmittance)
        headline = QStringLiteral("U = %1 W/(m² K), %2")
                       .arg(qt(drawings::printedU(*e.transmittance)), drawings::uVerdict(e));
    else
        headline = QStringLiteral("U non calcolata: %1").arg(drawings::wallProblems(e));
    if (headline_->text() != headline) {
        headline_->setText(headline);
        headline_->setAccessibleName(headline);
    }
    QStringList lines;
    if (e.meetsLimit)
        lines << drawings::limitLine(e);
    if (const QString loss = drawings::lossLine(e); !loss.isEmpty())
        lines << loss;
    QStringList verdicts{headline};
    // The diagram stands beside the text.
    for (const drawings::CheckLine& check : drawings::checkLines(e, QString())) {
        lines << check.label + QStringLiteral(": ") + check.text;
        verdicts << check.label + QStringLiteral(": ") + check.text;
    }
    for (const physics::Note& note : e.notes)
        lines << QStringLiteral("Nota: ") + qt(physics::noteText(note)) + QStringLiteral(".");
    showText(verdicts_, lines.join(u'\n'));

    // A changed verdict is told where the user types: the lines that changed.
    QStringList changed;
    for (const QString& line : verdicts)
        if (!lastVerdicts_.contains(line))
            changed << line;
    if (!changed.isEmpty() && !lastVerdicts_.isEmpty())
        announce(QApplication::focusWidget() ? QApplication::focusWidget() : editedFrom_.data(),
                 changed.join(u' '));
    lastVerdicts_ = verdicts;
}

void Window::fail(const QString& problem) {
    problem_ = problem;
    statusBar()->showMessage(problem);
}

void Window::updateCaption() {
    QString caption = QStringLiteral("Brivanto Verifiche");
    if (file_)
        caption += QStringLiteral(" — %1, parete %2 (riga %3)")
                       .arg(QFileInfo(QString::fromStdString(file_->path)).fileName())
                       .arg(row_ + 1)
                       .arg(file_->rows[row_].line);
    if (modified_)
        caption += QStringLiteral(" *");
    setWindowTitle(caption);
    QStringList files;
    files << (materials_ ? QStringLiteral("materiali: ") + QFileInfo(materialsPath_).fileName()
                         : QStringLiteral("nessun file dei materiali"));
    files << (climate_ ? QStringLiteral("clima: ") + QFileInfo(climatePath_).fileName()
                       : QStringLiteral("nessun file del clima"));
    statusBar()->showMessage(files.join(QStringLiteral(" · ")));
}

bool Window::openFile(const QString& path, std::optional<std::size_t> row) {
    std::string problem;
    std::optional<WallFile> opened = openWallFile(path.toStdString(), problem);
    if (!opened) {
        fail(qt(problem));
        return false;
    }
    std::size_t picked = row.value_or(0);
    if (picked >= opened->rows.size()) {
        fail(QStringLiteral("il file ha %1 righe di pareti, non %2")
                 .arg(opened->rows.size())
                 .arg(picked + 1));
        return false;
    }
    if (!row && opened->rows.size() > 1) {
        QStringList items;
        for (const RowPlace& place : opened->rows)
            items << QStringLiteral("%1. %2 (riga %3)")
                         .arg(items.size() + 1)
                         .arg(qt(place.name))
                         .arg(place.line);
        bool chosen = false;
        const QString item =
            QInputDialog::getItem(this, QStringLiteral("Apri una parete"),
                                  QStringLiteral("&Parete:"), items, 0, false, &chosen);
        if (!chosen)
            return false;
        picked = std::size_t(items.indexOf(item));
    }
    texts_ = rowTexts(*opened, picked, present_);
    file_ = std::move(opened);
    row_ = picked;
    modified_ = false;
    layers_->setRowCount(0);
    recompute();
    updateCaption();
    return true;
}

bool Window::save() {
    if (!file_)
        return false;
    std::string problem;
    if (!saveRow(*file_, row_, texts_, present_, evaluation_, climate_.has_value(), problem)) {
        fail(qt(problem));
        return false;
    }
    modified_ = false;
    updateCaption();
    return true;
}

std::vector<std::size_t> Window::fieldsToWrite() const {
    std::vector<std::size_t> fields;
    const std::size_t rows = std::size_t(layerCount());
    for (std::size_t c = 0; c < kWallColumns; ++c) {
        const std::size_t f = physics::field(static_cast<Column>(c));
        if (present_[f] && (!texts_[f].empty() || !absentText(f).empty()))
            fields.push_back(f);
    }
    // The layers one after the other, each with its columns.
    for (std::size_t k = 0; k < std::size_t(kMaxLayers); ++k)
        for (std::size_t c = 0; c < kLayerColumns; ++c) {
            const std::size_t f = layerField(int(k), int(c));
            if (present_[f] && (!texts_[f].empty() || (k < rows && !absentText(f).empty())))
                fields.push_back(f);
        }
    return fields;
}

bool Window::saveAs(const QString& path) {
    std::string problem;
    if (!saveNewFile(path.toStdString(), texts_, fieldsToWrite(), problem)) {
        fail(qt(problem));
        return false;
    }
    return openFile(path, 0);
}

bool Window::printSheet(const QString& path, const sheet::SheetHeader& given) {
    sheet::SheetHeader header = given;
    header.source = file_ ? file_->path : std::string();
    const std::size_t line = file_ ? file_->rows[row_].line : 2;
    std::unique_ptr<sheet::Sheet> pages = sheet::openSheet(path.toStdString(), header);
    pages->addPage(sheet::WallPage{line, &entry_, &evaluation_});
    std::string problem;
    if (!pages->commit(problem)) {
        fail(QStringLiteral("la scheda non si può scrivere: ") + qt(problem));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("scheda scritta in ") + path);
    return true;
}

bool Window::useMaterials(const QString& path) {
    std::string problem, warnings;
    std::optional<physics::MaterialsFile> read =
        loadMaterials(path.toStdString(), problem, warnings);
    if (!read) {
        fail(qt(problem));
        return false;
    }
    materials_ = std::move(read);
    ++dataFiles_;
    materialsPath_ = path;
    QStringList names;
    for (const physics::Material& material : materials_->materials)
        names << qt(material.name);
    materialNames_->setStringList(names);
    remember(QStringLiteral("materiali"), path);
    recompute();
    updateCaption();
    if (!warnings.empty())
        statusBar()->showMessage(QStringLiteral("file dei materiali: ") + qt(warnings));
    return true;
}

bool Window::useClimate(const QString& path) {
    std::string problem;
    std::optional<physics::ClimateYear> read = loadClimate(path.toStdString(), problem);
    if (!read) {
        fail(qt(problem));
        return false;
    }
    climate_ = *read;
    ++dataFiles_;
    climatePath_ = path;
    remember(QStringLiteral("clima"), path);
    recompute();
    updateCaption();
    return true;
}

void Window::chooseOpen() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Apri un foglio di pareti"), QString(),
        QStringLiteral("Fogli di calcolo (*.csv *.txt);;Tutti i file (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void Window::chooseSaveAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Salva come un nuovo foglio"), QString(),
                                     QStringLiteral("CSV UTF-8 (*.csv)"));
    if (!path.isEmpty())
        saveAs(path);
}

void Window::choosePrint() {
    PrintDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const sheet::SheetHeader header = dialog.header();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Stampa scheda"),
                                                      QString(), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        printSheet(path, header);
}

void Window::chooseMaterials() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("File dei materiali"), materialsPath_,
        QStringLiteral("Fogli di calcolo (*.csv *.txt);;Tutti i file (*)"));
    if (!path.isEmpty())
        useMaterials(path);
}

void Window::chooseClimate() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("File del clima"), climatePath_,
        QStringLiteral("Fogli di calcolo (*.csv *.txt);;Tutti i file (*)"));
    if (!path.isEmpty())
        useClimate(path);
}

} // namespace brivanto::verifiche
