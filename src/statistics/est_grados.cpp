#include "est_grados.h"

#include "smallicons.h"
#include "degreefigures.h"
#include "navigation.h"
#include "state.h"
#include "platform.h"
#include "rowmarkerdelegate.h"
#include "texts.h"
#include "webhosts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace sendera {

namespace {

namespace fig = degreefigures;

constexpr int labelColumn = 340;
constexpr int barStart = 350;
constexpr int barHeight = 20;
const QColor yellow(255, 255, 0);
const QString figuresPage =
    QStringLiteral("educacion-mecd/areas-educacion/universidades/estadisticas-informes/datos-cifras.html");
const QString documentFolder = QStringLiteral("pdf/est/");
const QString webFolder = QStringLiteral("materiales/est/");

QFont chartFont() { return interfaceFont(10 + screenLook().fontSizeOffset); }

DegreeRow heading(const QString &name)
{
    DegreeRow r;
    r.kind = DegreeRow::Heading;
    r.name = name;
    return r;
}

DegreeRow barRow(const QString &name, double value, const char *label, int icon)
{
    DegreeRow r;
    r.kind = DegreeRow::Bar;
    r.name = name;
    r.value = value;
    r.label = QString::fromUtf8(label);
    r.icon = icon;
    return r;
}

DegreeRow barRow(const fig::Figure &f) { return barRow(it(f.text), f.value, f.label, fig::otherIcon); }

void text(QPainter &p, int x, int y, const QString &s)
{
    p.drawText(QRect(x, y, 2000, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

void rectangle(QPainter &p, int x1, int y1, int x2, int y2)
{
    if (x2 > x1 && y2 > y1)
        p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

} // namespace

QList<DegreeRow> degreeChartRows(DegreeChart chart)
{
    QList<DegreeRow> rows;
    if (chart == DegreeChart::None)
        return rows;
    rows << heading(it(375) + (chart == DegreeChart::Employment ? QStringLiteral(" - 2014") : QStringLiteral("...")));
    const auto &values = chart == DegreeChart::Enrolment     ? fig::enrolment
                         : chart == DegreeChart::Performance ? fig::performance
                                                             : fig::employment;
    QList<DegreeRow> branches;
    for (size_t e = 0; e < values.size(); ++e)
        branches << barRow(it(fig::branchText[e]), values[e].value, values[e].label, fig::branchIcon[e]);
    std::stable_sort(branches.begin(), branches.end(),
                     [](const DegreeRow &a, const DegreeRow &b) { return a.value > b.value; });
    rows << branches;
    switch (chart) {
    case DegreeChart::Enrolment:
        rows << heading(it(421)) << barRow(fig::enrolmentPublic) << barRow(fig::enrolmentPrivate);
        break;
    case DegreeChart::Performance:
        rows << barRow(fig::performanceNational) << heading(it(421)) << barRow(fig::performancePublic)
             << barRow(fig::performancePrivate);
        break;
    case DegreeChart::Employment: {
        DegreeRow mean = barRow(fig::employmentMean);
        mean.name += QStringLiteral(" 2014");
        rows << mean << DegreeRow();
        DegreeRow note;
        note.kind = DegreeRow::Note;
        note.name = it(435) + QLatin1Char(' ') + it(488);
        rows << note;
        note.name = it(489);
        note.columnHeader = QStringLiteral("España") + QString(35, QLatin1Char(' ')) + QStringLiteral("UE")
                            + QString(18, QLatin1Char(' ')) + QStringLiteral("OCDE");
        rows << note;
        for (const fig::ThreePart &t : fig::unemployment) {
            DegreeRow r;
            r.kind = DegreeRow::ThreePart;
            r.name = it(t.text);
            r.parts = t.percent;
            rows << r;
        }
        break;
    }
    case DegreeChart::None: break;
    }
    return rows;
}

int degreeBarEnd(DegreeChart chart, double value)
{
    return labelColumn + 2 * int(std::lround(value)) + (chart == DegreeChart::Enrolment ? 20 : 0);
}

void drawDegreeChart(QPainter &p, const QSize &canvas, DegreeChart chart)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), canvas), colours::helpPanel);
    p.setFont(chartFont());
    const QFontMetrics metrics(p.font());
    const QList<DegreeRow> rows = degreeChartRows(chart);
    static const QColor partColour[3] = {QColor(0, 96, 0), QColor(0, 160, 0), QColor(0, 255, 0)};
    for (int r = 1; r <= rows.size(); ++r) {
        const DegreeRow &row = rows[r - 1];
        const int y = degreeRowY(r);
        const int x = labelColumn - metrics.horizontalAdvance(row.name);
        switch (row.kind) {
        case DegreeRow::Empty: break;
        case DegreeRow::Heading:
            p.setPen(colours::navy);
            text(p, x, y + 2, row.name);
            break;
        case DegreeRow::Note:
            p.setPen(colours::maroon);
            text(p, 80, y + 15, row.name);
            if (!row.columnHeader.isEmpty()) {
                p.setPen(colours::navy);
                text(p, barStart, y + 10, row.columnHeader);
            }
            break;
        case DegreeRow::Bar: {
            const int end = degreeBarEnd(chart, row.value);
            p.drawPixmap(x - 42, y - 10, branchPicture(row.icon));
            p.setPen(Qt::black);
            text(p, x, y + 2, row.name);
            p.setBrush(colours::darkGreen);
            rectangle(p, barStart, y, end, y + barHeight);
            p.setPen(colours::helpPanel);
            p.drawLine(end, y + 10, end + 15, y + 10);
            p.setBrush(yellow);
            rectangle(p, end + 15, y, end + 75, y + barHeight);
            p.setPen(colours::red);
            text(p, end + 18, y + 2, row.label);
            break;
        }
        case DegreeRow::ThreePart: {
            p.drawPixmap(x - 20, y + 2, smallIcon(3));
            p.setPen(Qt::black);
            text(p, x, y + 2, row.name);
            int left = barStart;
            for (int k = 0; k < 3; ++k) {
                const int width = 6 * row.parts[size_t(k)];
                p.setPen(Qt::NoPen);
                p.setBrush(partColour[k]);
                p.drawRect(left, y, width, barHeight);
                const QString value = QString::number(row.parts[size_t(k)]) + QLatin1Char('%');
                const QRect box(left + 5, y + 2, metrics.horizontalAdvance(value), metrics.height());
                p.fillRect(box, yellow);
                p.setPen(colours::red);
                text(p, box.left(), box.top(), value);
                left += width;
            }
            break;
        }
        }
    }
    p.restore();
}

// ---- The window -----------------------------------------------------------------

DegreeChartBox::DegreeChartBox(TFormEstGra *window, QWidget *parent) : QWidget(parent), window_(window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DegreeChartBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawDegreeChart(p, size(), window_->chart_);
}

TFormEstGra::TFormEstGra(QWidget *parent) : ScreenWindow(parent, false) { setWindowColour(colours::panel); }

void TFormEstGra::buildComponents()
{
    QWidget *c = client();
    auto label = [](QWidget *parent, int x, int y, int w, int h, const QString &caption) {
        auto *l = new QLabel(caption, parent);
        l->setTextFormat(Qt::PlainText);
        setInterfaceFont(l, 10);
        place(l, x, y, w, h);
        return l;
    };
    auto button = [c](int x, int y, int w, const QString &caption) {
        auto *b = new QPushButton(caption, c);
        setInterfaceFont(b, 10);
        place(b, x, y, w, 30);
        return b;
    };
    LabelEst1 = label(c, 96, 10, 760, 24, it(408));
    setInterfaceFont(LabelEst1, 12, true);
    setTextColour(LabelEst1, colours::navy);
    LabelEst2 = label(c, 96, 35, 760, 54,
                      QStringLiteral("\n") + it(409) + QStringLiteral(". ") + it(175) + QStringLiteral(" 2014-15"));

    PanelEst1 = new QFrame(c);
    PanelEst1->setFrameShape(QFrame::Panel);
    PanelEst1->setFrameShadow(QFrame::Raised);
    setBackground(PanelEst1, colours::helpPanel);
    place(PanelEst1, 96, 72, 757, 514);
    PanelEst1->installEventFilter(this);
    chart1 = new DegreeChartBox(this, PanelEst1);
    place(chart1, 8, 8, 741, 498);
    // Three lines of LabelEst2 reach over the panel's empty top margin.
    LabelEst2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelEst2->raise();

    ButtonMatricula = button(96, 598, 160, it(406));
    ButtonDific = button(266, 598, 160, it(651));
    ButtonTrabajo = button(436, 598, 160, it(404));
    LabelWeb = label(c, 640, 604, 213, 20, it(173));
    LabelWeb->setToolTip(it(174));
    LabelWeb->setAccessibleName(it(173));
    LabelWeb->setCursor(Qt::PointingHandCursor);
    setTextColour(LabelWeb, colours::blue);
    LabelWeb->installEventFilter(this);

    LabelPDF = label(c, 96, 640, 300, 20, it(43));
    setTextColour(LabelPDF, colours::maroon);
    ButtonMas1 = button(96, 664, 220, it(603));
    ButtonMas2 = button(326, 664, 220, it(604));
    ButtonMas3 = button(556, 664, 220, it(605));
    ButtonMas21 = button(96, 664, 220, it(407));
    ButtonMas22 = button(326, 664, 220, it(346));
    ButtonMas31 = button(96, 664, 220, it(407));
    ButtonRetroEsta = button(826, 716, 100, it(82));
    showButtons({});
    installEventFilter(this);

    nameComponents({SENDERA_NAMED(*this, PanelEst1), SENDERA_NAMED(*this, chart1), SENDERA_NAMED(*this, LabelEst1),
                    SENDERA_NAMED(*this, LabelEst2), SENDERA_NAMED(*this, ButtonRetroEsta),
                    SENDERA_NAMED(*this, ButtonMatricula), SENDERA_NAMED(*this, ButtonDific),
                    SENDERA_NAMED(*this, ButtonTrabajo), SENDERA_NAMED(*this, LabelWeb),
                    SENDERA_NAMED(*this, LabelPDF), SENDERA_NAMED(*this, ButtonMas1), SENDERA_NAMED(*this, ButtonMas2),
                    SENDERA_NAMED(*this, ButtonMas3), SENDERA_NAMED(*this, ButtonMas21),
                    SENDERA_NAMED(*this, ButtonMas22), SENDERA_NAMED(*this, ButtonMas31)});

    connect(ButtonMatricula, &QPushButton::clicked, this, &TFormEstGra::ButtonMatriculaClick);
    connect(ButtonDific, &QPushButton::clicked, this, &TFormEstGra::ButtonDificClick);
    connect(ButtonTrabajo, &QPushButton::clicked, this, &TFormEstGra::ButtonTrabajoClick);
    connect(ButtonRetroEsta, &QPushButton::clicked, this, &TFormEstGra::ButtonRetroEstaClick);
    const std::array<QPushButton *, 6> more{ButtonMas1, ButtonMas2, ButtonMas3, ButtonMas21, ButtonMas22, ButtonMas31};
    for (int k = 0; k < 6; ++k)
        connect(more[size_t(k)], &QPushButton::clicked, this, [this, k] { openDocument(k); });
}

void TFormEstGra::FormShow() { ensureComponents(); }

void TFormEstGra::showButtons(std::initializer_list<QWidget *> shown)
{
    for (QWidget *w : {static_cast<QWidget *>(LabelPDF), static_cast<QWidget *>(ButtonMas1),
                       static_cast<QWidget *>(ButtonMas2), static_cast<QWidget *>(ButtonMas3),
                       static_cast<QWidget *>(ButtonMas21), static_cast<QWidget *>(ButtonMas22),
                       static_cast<QWidget *>(ButtonMas31)})
        w->setVisible(std::find(shown.begin(), shown.end(), w) != shown.end());
}

void TFormEstGra::ButtonMatriculaClick()
{
    ensureComponents();
    chart_ = DegreeChart::Enrolment;
    LabelEst1->setText(it(418) + QStringLiteral("   2014-15"));
    LabelEst2->setText(it(419) + QLatin1Char(' ') + it(fig::branchText[0]) + QLatin1Char('\n') + it(420)
                       + QLatin1Char(' ') + QString::fromUtf8(fig::enrolmentPublic.label));
    showButtons({LabelPDF, ButtonMas1, ButtonMas2, ButtonMas3});
    chart1->update();
}

void TFormEstGra::ButtonDificClick()
{
    ensureComponents();
    chart_ = DegreeChart::Performance;
    LabelEst1->setText(it(422));
    LabelEst2->setText(it(423) + QLatin1Char('\n') + it(424) + QLatin1Char('\n') + it(425) + QLatin1Char(' ')
                       + QString::fromUtf8(fig::performanceNational.label));
    showButtons({LabelPDF, ButtonMas21, ButtonMas22});
    chart1->update();
}

void TFormEstGra::ButtonTrabajoClick()
{
    ensureComponents();
    chart_ = DegreeChart::Employment;
    LabelEst1->setText(it(427) + QStringLiteral(" 2010"));
    LabelEst2->setText(it(428) + QLatin1Char('\n') + it(429) + QLatin1Char(' ')
                       + QString::fromUtf8(fig::employmentFirstYear) + QLatin1Char('\n') + it(430)
                       + QLatin1Char(' ') + QString::fromUtf8(fig::employmentMean.label));
    showButtons({LabelPDF, ButtonMas31});
    chart1->update();
}

void TFormEstGra::openDocument(int k)
{
    if (k < 0 || k >= int(fig::documents.size()))
        return;
    const QString name = QString::fromLatin1(fig::documents[size_t(k)]);
    openDocumentOrWebCopy(documentFolder + name, webPage(WebSite::Publisher, webFolder + name));
}

void TFormEstGra::LabelWebClick() { openWebAddress(webPage(WebSite::Ministry, figuresPage)); }

void TFormEstGra::leave()
{
    if (componentsBuilt())
        showButtons({});
    QWidget *degrees = navigation().degrees.data();
    if (degrees)
        handOverTo(degrees);
    else
        hide();
}

void TFormEstGra::ButtonRetroEstaClick() { leave(); }

// The window-manager close goes back as the Back button does.
void TFormEstGra::closeEvent(QCloseEvent *event)
{
    if (dataStore().startupFailed) {
        event->accept();
        return;
    }
    event->ignore();
    leave();
}

bool TFormEstGra::eventFilter(QObject *watched, QEvent *event)
{
    if (LabelWeb && event->type() == QEvent::Enter && watched == LabelWeb) {
        QFont f = LabelWeb->font();
        f.setStrikeOut(true);
        LabelWeb->setFont(f);
    } else if (LabelWeb
               && ((event->type() == QEvent::Enter && watched == this)
                   || (event->type() == QEvent::Leave && watched == PanelEst1))) {
        QFont f = LabelWeb->font();
        f.setStrikeOut(false);
        LabelWeb->setFont(f);
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == LabelWeb)
        LabelWebClick();
    return ScreenWindow::eventFilter(watched, event);
}

} // namespace sendera
