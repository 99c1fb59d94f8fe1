#include "sheet/SheetPage.h"

#include "calc/Numbers.h"
#include "sheet/Section.h"
#include "sheet/SheetTexts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace brivanto::sheet {

namespace {

const QStringList kSerif{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
const QStringList kSans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};

} // namespace

PageFont::PageFont(const QStringList& families, QFont::StyleHint hint, double points, bool bold,
                   QPaintDevice* device)
    : font([&] {
          QFont made;
          made.setFamilies(families);
          made.setStyleHint(hint);
          made.setPointSizeF(points);
          made.setBold(bold);
          // Latin text needs no shaping, which would cost more than the rest of
          // the page.
          made.setStyleStrategy(QFont::PreferNoShaping);
          return made;
      }()),
      metrics(font, device) {}

PageFonts::PageFonts(QPaintDevice* device)
    : title(kSerif, QFont::Serif, 20, true, device),
      heading(kSerif, QFont::Serif, 13, true, device),
      failure(kSerif, QFont::Serif, 15, true, device),
      headline(kSerif, QFont::Serif, 13, true, device),
      serif12(kSerif, QFont::Serif, 12, false, device),
      serif11(kSerif, QFont::Serif, 11, false, device),
      serif11Bold(kSerif, QFont::Serif, 11, true, device),
      serif10(kSerif, QFont::Serif, 10, false, device),
      sans10(kSans, QFont::SansSerif, 10, false, device),
      sans10Bold(kSans, QFont::SansSerif, 10, true, device),
      sans9(kSans, QFont::SansSerif, 9, false, device),
      sans9Bold(kSans, QFont::SansSerif, 9, true, device),
      sans8(kSans, QFont::SansSerif, 8, false, device) {}

namespace {

// Every position below is in millimetres from the page's top-left corner.
constexpr double kLeft = 20;
constexpr double kRight = 190;
constexpr double kWidth = kRight - kLeft;
constexpr double kFooter = 282;
constexpr double kRowHeight = 6;

// The section: centred across, at most this wide so that T1 and T2 fit on
// either side, as tall as the band.
constexpr double kPageCentre = 105;
constexpr double kSectionRoom = 110;
constexpr double kSectionTop = 47;
constexpr double kSectionHeight = 62;
constexpr double kOutline = 0.3;

const QColor kInk = Qt::black;
const QColor kGrey(90, 90, 90);
const QColor kRule(150, 150, 150);
// Neighbouring layers in two tints, light enough for their numbers.
const std::array<QColor, 2> kLayerTints{QColor(236, 236, 236), QColor(200, 200, 200)};

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Where a value is missing; the notes under the results say why.
const QString kMissing = QStringLiteral("—");

QString number(float value) {
    return qt(formatSingle(value));
}

QString number(const std::optional<float>& value) {
    return value ? number(*value) : kMissing;
}

// A value as the batch tool wrote it into its cell.
QString cell(const std::string& text) {
    return text.empty() ? kMissing : qt(text);
}

// The painter in millimetres for positions; fonts keep their sizes in points.
class Page {
public:
    Page(QPainter& painter, const PageFonts& pageFonts)
        : fonts(pageFonts), painter_(painter), unit_(painter.device()->logicalDpiX() / 25.4) {}

    const PageFonts& fonts;

    QPainter& painter() { return painter_; }

    QRectF rect(double x, double y, double width, double height) const {
        return {x * unit_, y * unit_, width * unit_, height * unit_};
    }

    // One line of text in its box, elided when it does not fit.
    void text(double x, double y, double width, double height, int flags, const QString& text,
              const PageFont& font, const QColor& colour = kInk) {
        use(font, colour);
        // Measured only when it could be wider than its box: no character is
        // wider than the font's widest.
        const double room = width * unit_;
        const bool fits = double(text.size()) * font.metrics.maxWidth() <= room ||
                          font.metrics.horizontalAdvance(text) <= room;
        const QString shown = fits ? text : font.metrics.elidedText(text, Qt::ElideRight, room);
        painter_.drawText(rect(x, y, width, height), flags | Qt::TextSingleLine, shown);
    }

    // Text wrapped at blanks within its box.
    void paragraph(double x, double y, double width, double height, const QString& text,
                   const PageFont& font, const QColor& colour = kInk) {
        use(font, colour);
        painter_.drawText(rect(x, y, width, height),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }

    void line(double x1, double y1, double x2, double y2, double width = 0.2,
              const QColor& colour = kRule) {
        QPen pen(colour);
        pen.setWidthF(width * unit_);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x1 * unit_, y1 * unit_), QPointF(x2 * unit_, y2 * unit_));
    }

    // A filled box with its outline centred on its edges.
    void box(double x, double y, double width, double height, const QColor& fill) {
        QPen pen(kInk);
        pen.setWidthF(kOutline * unit_);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(fill);
        painter_.drawRect(rect(x, y, width, height));
        painter_.setBrush(Qt::NoBrush);
    }

private:
    // The painter resolves a font it is given anew each time: only a change is
    // given to it.
    void use(const PageFont& font, const QColor& colour) {
        if (&font != font_)
            painter_.setFont(font.font);
        font_ = &font;
        painter_.setPen(colour);
    }

    QPainter& painter_;
    double unit_;
    const PageFont* font_ = nullptr;
};

constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;

void paintFrame(Page& page, const QString& title, const QString& subtitle, int pageNumber) {
    page.text(kLeft, 14, kWidth, 11, kLeftMiddle, title, page.fonts.title);
    page.text(kLeft, 26, kWidth, 6, kLeftMiddle, subtitle, page.fonts.serif10, kGrey);
    page.line(kLeft, 34, kRight, 34, 0.4, kInk);
    page.line(kLeft, kFooter, kRight, kFooter);
    page.text(kLeft, kFooter + 1, kWidth / 2, 5, kLeftMiddle,
              QStringLiteral("Brivanto · brivanto-calc --scheda"), page.fonts.sans8, kGrey);
    if (pageNumber > 0)
        page.text(kLeft + kWidth / 2, kFooter + 1, kWidth / 2, 5, kRightMiddle,
                  QStringLiteral("Pagina %1").arg(pageNumber), page.fonts.sans8, kGrey);
}

// The spreadsheet's name as a page can show it.
QString sourceName(const QString& source) {
    return qt(forPage(source.toStdString(), 200));
}

void heading(Page& page, double y, const QString& text) {
    page.text(kLeft, y, kWidth, 7, kLeftMiddle, text, page.fonts.heading);
}

// The cross-section drawn from the computed layers, numbered under it, with
// the inside and its temperature on the left, the outside on the right.
void paintSection(Page& page, const HeatLossDetails& details) {
    heading(page, 37, QStringLiteral("Sezione della parete"));
    std::vector<float> thicknesses;
    for (std::size_t k = 0; k < details.layerCount; ++k)
        thicknesses.push_back(details.layers[k].thickness);
    const std::optional<Section> section = layOutSection(thicknesses, kSectionRoom);
    if (!section) {
        page.paragraph(kLeft + 10, 70, kWidth - 20, 30,
                       QStringLiteral("Nessun disegno: uno spessore negativo, che il calcolo "
                                      "somma come gli altri, non si può disegnare."),
                       page.fonts.serif11, kGrey);
        return;
    }
    const double left = kPageCentre - section->width / 2;
    const double right = left + section->width;
    for (std::size_t k = 0; k < section->layers.size(); ++k) {
        const SectionLayer& layer = section->layers[k];
        page.box(left + layer.left, kSectionTop, layer.width, kSectionHeight,
                 kLayerTints[k % kLayerTints.size()]);
    }

    const double middle = kSectionTop + kSectionHeight / 2;
    const double t1Width = left - 3 - kLeft;
    page.text(kLeft, middle - 7, t1Width, 7, kRightMiddle,
              QStringLiteral("T1 = %1 °C").arg(number(details.t1)), page.fonts.serif12);
    page.text(kLeft, middle, t1Width, 5, kRightMiddle, QStringLiteral("interno"),
              page.fonts.serif10, kGrey);
    const double t2Width = kRight - right - 3;
    page.text(right + 3, middle - 7, t2Width, 7, kLeftMiddle,
              QStringLiteral("T2 = %1 °C").arg(number(details.t2)), page.fonts.serif12);
    page.text(right + 3, middle, t2Width, 5, kLeftMiddle, QStringLiteral("esterno"),
              page.fonts.serif10, kGrey);

    // Each layer's number and thickness under it; when the layers are too thin
    // for that, side by side under the wall, each tied to its layer by a line.
    constexpr double slot = 14;
    std::vector<double> centres;
    for (const SectionLayer& layer : section->layers)
        centres.push_back(left + layer.left + layer.width / 2);
    std::vector<double> labels = centres;
    bool crowded = false;
    for (std::size_t k = 1; k < centres.size(); ++k)
        crowded = crowded || centres[k] - centres[k - 1] < slot;
    if (crowded) {
        const double middleOfWall = (centres.front() + centres.back()) / 2;
        const double span = slot * double(centres.size() - 1);
        const double start =
            std::clamp(middleOfWall - span / 2, kLeft + slot / 2, kRight - slot / 2 - span);
        for (std::size_t k = 0; k < labels.size(); ++k)
            labels[k] = start + slot * double(k);
    }
    const double feet = kSectionTop + kSectionHeight;
    constexpr double labelTop = 118;
    for (std::size_t k = 0; k < centres.size(); ++k) {
        page.line(centres[k], feet + 0.8, labels[k], labelTop - 0.8, 0.15, kGrey);
        page.text(labels[k] - slot / 2, labelTop, slot, 4.5, kCentre, QString::number(k + 1),
                  page.fonts.sans9Bold);
        page.text(labels[k] - slot / 2, labelTop + 4.5, slot, 4.5, kCentre,
                  number(details.layers[k].thickness) + QStringLiteral(" cm"), page.fonts.sans8);
    }
    QString scale = QStringLiteral("Spessori in scala 1:%1, altezza fuori scala")
                        .arg(QString::number(section->scale, 'f', 0));
    if (section->widened)
        scale += QStringLiteral("; gli strati più sottili di 1 mm sulla carta sono disegnati "
                                "larghi 1 mm");
    page.text(kLeft, 128, kWidth, 4, kRightMiddle, scale, page.fonts.sans8, kGrey);
}

struct Column {
    double left, width;
    int flags;
};

// Returns where the table ends.
double paintLayerTable(Page& page, const WallResult& result) {
    const HeatLossDetails& details = result.details;
    heading(page, 137, QStringLiteral("Strati"));
    const Column columns[] = {{kLeft, 20, kCentre},
                              {kLeft + 20, 38, kRightMiddle},
                              {kLeft + 58, 55, kRightMiddle},
                              {kLeft + 113, 52, kRightMiddle}};
    const QStringList titles{QStringLiteral("n."), QStringLiteral("spessore (cm)"),
                             QStringLiteral("conduttività λ (W/(m K))"),
                             QStringLiteral("s/λ (m² K/W)")};
    double y = 145;
    for (int c = 0; c < 4; ++c)
        page.text(columns[c].left, y, columns[c].width, kRowHeight, columns[c].flags, titles[c],
                  page.fonts.sans9Bold);
    y += kRowHeight;
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    for (std::size_t k = 0; k < details.layerCount; ++k) {
        const LayerValues& layer = details.layers[k];
        const QString cells[] = {QString::number(k + 1), number(layer.thickness),
                                 number(layer.lambda), number(layer.resistance)};
        for (int c = 0; c < 4; ++c)
            page.text(columns[c].left, y, columns[c].width, kRowHeight, columns[c].flags, cells[c],
                      page.fonts.sans9);
        y += kRowHeight;
        page.line(kLeft, y, kRight, y, 0.1);
    }
    page.text(kLeft + 2, y, 100, kRowHeight, kLeftMiddle, QStringLiteral("R, somma degli strati"),
              page.fonts.sans9Bold);
    page.text(columns[3].left, y, columns[3].width, kRowHeight, kRightMiddle,
              cell(result.resistenza), page.fonts.sans9Bold);
    return y + kRowHeight;
}

// Why a value of the result is missing, from what the result holds.
QStringList missingNotes(const WallPage& wall) {
    const WallResult& result = *wall.result;
    const TotalResistance& total = result.total;
    QStringList notes;
    if (!result.transmittance)
        notes << QStringLiteral("1 / R esce dal campo dei numeri a precisione singola.");
    if (!total.inside)
        notes << QStringLiteral("Rsi %1 non si legge come numero a precisione singola.")
                     .arg(qt(quoteForPage(wall.rsi)));
    if (!total.outside)
        notes << QStringLiteral("Rse %1 non si legge come numero a precisione singola.")
                     .arg(qt(quoteForPage(wall.rse)));
    if (total.inside && total.outside && !total.resistance)
        notes << QStringLiteral("Rsi + R + Rse non è un numero positivo a precisione singola.");
    if (total.resistance && !total.transmittance)
        notes << QStringLiteral(
            "1 / (Rsi + R + Rse) esce dal campo dei numeri a precisione singola.");
    if (!total.resistance)
        notes << QStringLiteral("Resistenza e trasmittanza totali mancano.");
    return notes;
}

void paintResults(Page& page, double top, const WallPage& wall) {
    const WallResult& result = *wall.result;
    const HeatLossDetails& details = result.details;
    QStringList notes = missingNotes(wall);
    notes << QStringLiteral("Q segue la formula della finestra, (T1 − T2) / R × superficie, "
                            "senza le resistenze superficiali.");

    struct Result {
        QString label, value, unit;
    };
    const QString resistanceUnit = QStringLiteral("m² K/W");
    const QString transmittanceUnit = QStringLiteral("W/(m² K)");
    const Result results[] = {
        {QStringLiteral("R, resistenza degli strati"), cell(result.resistenza), resistanceUnit},
        {QStringLiteral("U = 1 / R, trasmittanza degli strati"), cell(result.trasmittanza),
         transmittanceUnit},
        {QStringLiteral("Rsi, resistenza superficiale interna"), number(result.total.inside),
         resistanceUnit},
        {QStringLiteral("Rse, resistenza superficiale esterna"), number(result.total.outside),
         resistanceUnit},
        {QStringLiteral("Resistenza totale, Rsi + R + Rse"), cell(result.resistenzaTotale),
         resistanceUnit},
        {QStringLiteral("Trasmittanza totale, 1 / (Rsi + R + Rse)"),
         cell(result.trasmittanzaTotale), transmittanceUnit},
        {QStringLiteral("T1, temperatura interna"), number(details.t1), QStringLiteral("°C")},
        {QStringLiteral("T2, temperatura esterna"), number(details.t2), QStringLiteral("°C")},
        {QStringLiteral("Superficie della parete"), number(details.area), QStringLiteral("m²")},
    };
    heading(page, top, QStringLiteral("Risultati"));
    double y = top + 8;
    for (const Result& row : results) {
        page.text(kLeft + 2, y, 105, kRowHeight, kLeftMiddle, row.label, page.fonts.serif11);
        page.text(kLeft + 105, y, 40, kRowHeight, kRightMiddle, row.value, page.fonts.serif11);
        if (row.value != kMissing)
            page.text(kLeft + 148, y, 22, kRowHeight, kLeftMiddle, row.unit, page.fonts.serif11);
        y += kRowHeight;
    }
    page.line(kLeft, y + 0.5, kRight, y + 0.5, 0.3, kInk);
    y += 1.5;
    page.text(kLeft + 2, y, 105, 8, kLeftMiddle, QStringLiteral("Q, perdita di calore"),
              page.fonts.headline);
    page.text(kLeft + 105, y, 40, 8, kRightMiddle, cell(result.perdite), page.fonts.headline);
    page.text(kLeft + 148, y, 22, 8, kLeftMiddle, QStringLiteral("W"), page.fonts.headline);
    page.paragraph(kLeft, y + 10, kWidth, kFooter - y - 11, notes.join(QLatin1Char(' ')),
                   page.fonts.sans8, kGrey);
}

// The texts of the row that the computation reads, the failing one in bold.
void paintFailure(Page& page, const WallPage& wall) {
    const HeatLossFailure& failure = wall.result->details.failure;
    const WallTextViews& texts = wall.texts;
    page.text(kLeft, 40, kWidth, 9, kLeftMiddle,
              QStringLiteral("Questa parete non si può calcolare"), page.fonts.failure);
    page.paragraph(kLeft, 51, kWidth, 20,
                   QStringLiteral("Il calcolo si ferma perché %1. Come nella finestra, che in "
                                  "questo caso lascia vuote le perdite, la pagina non dà "
                                  "risultati.")
                       .arg(qt(failureText(failure, texts))),
                   page.fonts.serif12);

    heading(page, 76, QStringLiteral("Dati della parete"));
    struct Entry {
        QString label;
        std::string_view text;
        bool failed;
    };
    const auto is = [&](FailedInput input, std::size_t layer) {
        return failure.input == input && (!failure.layer || *failure.layer == layer);
    };
    std::vector<Entry> entries{
        {QStringLiteral("Numero di strati"), texts.count, failure.input == FailedInput::Count}};
    // The layers the count selects, or all six when it selects none of them.
    const std::optional<double> count = loopLimit(texts.count);
    const std::size_t layers =
        count && *count >= 1 && *count <= kMaxLayers ? std::size_t(*count) : kMaxLayers;
    for (std::size_t k = 0; k < layers; ++k) {
        const QString n = QString::number(k + 1);
        const bool sum = is(FailedInput::Layers, k);
        entries.push_back({QStringLiteral("Strato %1, spessore (cm)").arg(n), texts.thickness[k],
                           sum || is(FailedInput::Thickness, k)});
        entries.push_back({QStringLiteral("Strato %1, conduttività (W/(m K))").arg(n),
                           texts.lambda[k], sum || is(FailedInput::Lambda, k)});
    }
    const bool loss = failure.input == FailedInput::Loss;
    entries.push_back({QStringLiteral("T1, temperatura interna (°C)"), texts.t1,
                       loss || failure.input == FailedInput::T1});
    entries.push_back({QStringLiteral("T2, temperatura esterna (°C)"), texts.t2,
                       loss || failure.input == FailedInput::T2});
    entries.push_back({QStringLiteral("Superficie della parete (m²)"), texts.area,
                       loss || failure.input == FailedInput::Area});
    entries.push_back({QStringLiteral("Rsi (m² K/W; vuota: 0,13)"), wall.rsi, false});
    entries.push_back({QStringLiteral("Rse (m² K/W; vuota: 0,04)"), wall.rse, false});

    double y = 84;
    for (const Entry& entry : entries) {
        page.text(kLeft + 2, y, 80, kRowHeight, kLeftMiddle, entry.label,
                  entry.failed ? page.fonts.serif11Bold : page.fonts.serif11);
        page.text(kLeft + 85, y, 85, kRowHeight, kLeftMiddle, qt(quoteForPage(entry.text)),
                  entry.failed ? page.fonts.sans10Bold : page.fonts.sans10);
        y += kRowHeight;
        page.line(kLeft, y, kRight, y, 0.1);
    }
    page.paragraph(kLeft, y + 3, kWidth, 10,
                   QStringLiteral("In grassetto i dati da cui dipende il punto in cui il calcolo "
                                  "si ferma. I testi sono quelli delle caselle della finestra; "
                                  "una colonna che manca nel file vi lascia il testo iniziale."),
                   page.fonts.sans8, kGrey);
}

} // namespace

void paintWallPage(QPainter& painter, const PageFonts& fonts, const WallPage& wall,
                   const QString& source, int pageNumber) {
    Page page(painter, fonts);
    paintFrame(page, qt(sheetTitle(wall.name, wall.line)),
               QStringLiteral("Riga %1 di %2").arg(wall.line).arg(sourceName(source)), pageNumber);
    if (!wall.result->details.loss) {
        paintFailure(page, wall);
        return;
    }
    paintSection(page, wall.result->details);
    const double tableEnd = paintLayerTable(page, *wall.result);
    paintResults(page, tableEnd + 8, wall);
}

void paintNoWallPage(QPainter& painter, const PageFonts& fonts, const QString& source) {
    Page page(painter, fonts);
    paintFrame(page, QStringLiteral("Nessuna parete"), sourceName(source), 0);
    page.paragraph(kLeft, 40, kWidth, 20,
                   QStringLiteral("Il file ha l'intestazione ma nessuna riga di parete."),
                   page.fonts.serif12);
}

} // namespace brivanto::sheet
