#include "catU.h"

#include "catload.h"
#include "certifiU.h"
#include "guidefiles.h"
#include "keyboard.h"
#include "menubutton.h"
#include "navigation.h"
#include "printing.h"
#include "requisitos.h"
#include "rowmarkerdelegate.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace sendera {

namespace {

constexpr int familyRowHeight = 30;
constexpr int detailWidth = 408, detailHeight = 255;
constexpr int slideStart = 300, slideRest = 100, slideStep = 4;
constexpr int descriptionSplit = 30;
constexpr int jobEntries = 5;
// Interface texts.
constexpr int higherDesignTitle = 176, intermediateDesignTitle = 177;
constexpr int requirementsHeading = 277, jobsHeading = 271, accessHeading = 29, hoursHeading = 582;
// "informa" lines of the intermediate requirements, "informa_l" of the basic.
constexpr int intermediateRequirementCode = 17, basicRequirementCode = 8;
// The family of the art and design titles: their rows stand for the last
// line of the title file, and they list no jobs.
constexpr char artsFamilyCode = '5';

QString rightTrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

char familyCode(int family)
{
    const Table60 &f = vocationalData().familias;
    if (family < 1 || family > qMin(f.count, familyCount))
        return 0;
    const QByteArray b = f.bytes(family);
    return b.isEmpty() ? 0 : b.at(0);
}

// The family number the code of line `family` stands for (0 for another code).
int familyNumber(int family) { return familyNumberOfCode(familyCode(family)); }

// Rows of a dash-list table of one family code: the lines whose first
// character is the code and whose second is not "-", from column 2.
template <typename Table>
QList<CatalogueRow> codedLines(const Table &t, char code, int width)
{
    QList<CatalogueRow> rows;
    if (code == 0)
        return rows;
    for (int i = 1; i <= qMin(t.count, Table::capacity); ++i) {
        const QString s = t.text(i);
        if (s.size() >= 2 && s.at(0) == QLatin1Char(code) && s.at(1) != QLatin1Char('-'))
            rows.append({rightTrimmed(s.mid(1, width)), i});
    }
    return rows;
}

template <typename Table>
QStringList linesOfCode(const Table &t, int code, int width)
{
    QStringList rows;
    for (int i = 1; i <= qMin(t.count, Table::capacity); ++i)
        if (lineCode(t.bytes(i)) == code)
            rows << rightTrimmed(t.text(i).mid(2, width));
    return rows;
}

QStringList jobs(const Groups25 &groups, int group)
{
    QStringList rows;
    for (int e = 1; e <= jobEntries; ++e) {
        const QString job = groups.text(group, e);
        if (!job.left(5).trimmed().isEmpty())
            rows << rightTrimmed(job);
    }
    return rows;
}

QString heading(int text) { return QLatin1Char(' ') + rightTrimmed(it(text)); }

} // namespace

// ---- The lists -------------------------------------------------------------

QString catalogueFamilyName(int family)
{
    const Table60 &f = vocationalData().familias;
    if (family < 1 || family > qMin(f.count, familyCount))
        return {};
    return f.text(family).mid(1, 60).trimmed();
}

QList<CatalogueRow> catalogueRows(CatalogueLevel level, int family)
{
    QList<CatalogueRow> rows;
    const int n = familyNumber(family);
    const char code = familyCode(family);
    if (n == 0)
        return rows;
    const VocationalData &v = vocationalData();
    switch (level) {
    case CatalogueLevel::Degrees: {
        const UniversityData &d = universityData();
        for (int t = 1; t <= qMin(d.carreran.count, maxTitles); ++t)
            if (d.title[size_t(t)][FieldFamily] == n)
                rows.append({rightTrimmed(d.carreran.text(t)), t});
        break;
    }
    case CatalogueLevel::Higher: {
        const int last = qMin(v.fp.lines.count, HigherTitleRows::rows);
        for (int k = 1; k <= last; ++k)
            if (higherFamily(v.datfps, k) == n)
                rows.append({rightTrimmed(v.fp.lines.text(k)), k});
        if (code == artsFamilyCode && v.fp.lines.count > 0)
            rows.append({it(higherDesignTitle), v.fp.lines.count});
        break;
    }
    case CatalogueLevel::Intermediate: {
        const int last = qMin(v.fp2.lines.count, IntermediateTitleRows::rows);
        for (int k = 1; k <= last; ++k)
            if (intermediateFamily(v.datfpm, k) == n)
                rows.append({rightTrimmed(v.fp2.lines.text(k)), k});
        if (code == artsFamilyCode && v.fp2.lines.count > 0)
            rows.append({it(intermediateDesignTitle), v.fp2.lines.count});
        break;
    }
    case CatalogueLevel::Basic:
        rows = codedLines(v.fpba, code, 60);
        break;
    case CatalogueLevel::Certificates:
        rows = codedLines(v.certifica, code, 60);
        break;
    }
    return rows;
}

QStringList splitDescription(const QString &text)
{
    const QString s = rightTrimmed(text);
    if (s.size() > descriptionSplit) {
        const qsizetype blank = s.indexOf(QLatin1Char(' '), descriptionSplit);
        if (blank >= 0)
            return {s.left(blank), s.mid(blank + 1).trimmed()};
    }
    return {s};
}

QStringList catalogueDetail(CatalogueLevel level, int family, int title)
{
    QStringList rows;
    const bool arts = familyCode(family) == artsFamilyCode;
    const VocationalData &v = vocationalData();
    switch (level) {
    case CatalogueLevel::Degrees:
        return requirementsPage(universityData(), title, true);
    case CatalogueLevel::Higher:
        if (title < 1 || title > v.fp.lines.count)
            return rows;
        rows << heading(requirementsHeading);
        for (int line : higherRequirements(v.datfps, title, qMin(v.reqfp.count, Table60::capacity), false))
            rows << rightTrimmed(v.reqfp.text(line));
        if (!arts)
            rows << QString() << heading(jobsHeading) << jobs(v.asignafp, title);
        return rows;
    case CatalogueLevel::Intermediate:
        if (title < 1 || title > v.fp2.lines.count)
            return rows;
        rows << heading(requirementsHeading) << linesOfCode(guidanceData().informa, intermediateRequirementCode, 58)
             << QString();
        if (!arts)
            rows << heading(jobsHeading) << jobs(v.asignagm, title);
        return rows;
    case CatalogueLevel::Basic:
        if (title < 1 || title > v.fpba.count)
            return rows;
        rows << heading(requirementsHeading) << linesOfCode(startupTables().informaL, basicRequirementCode, 60)
             << QString() << heading(jobsHeading) << jobs(v.asignaba, title);
        return rows;
    case CatalogueLevel::Certificates: {
        if (title < 1 || title > v.certifica.count)
            return rows;
        // One row per requirement kind: the kinds of a certificate side by
        // side are wider than the panel.
        rows << heading(accessHeading) << certificateRequirements(title) << heading(hoursHeading)
             << certificateHours(title)
             << heading(jobsHeading) << splitDescription(certificateDescription(title));
        return rows;
    }
    }
    return rows;
}

int fillCataloguePrint(PrintBuffer &buffer, int family, const std::array<QList<CatalogueRow>, catalogueLevels> &lists,
                       const QStringList &captions)
{
    buffer.clear();
    buffer.setTitle(rightTrimmed(it(103)) + QStringLiteral(": ") + catalogueFamilyName(family));
    for (int l = 0; l < catalogueLevels; ++l) {
        if (lists[size_t(l)].isEmpty())
            continue;
        if (buffer.append(QString()) == 0 || buffer.appendHeading(captions.value(l)) == 0)
            break;
        for (const CatalogueRow &r : lists[size_t(l)])
            if (buffer.append(QStringLiteral(" -") + r.text) == 0)
                return buffer.lines.count; // full
    }
    return buffer.lines.count;
}

// ---- The screen --------------------------------------------------------------

TFormCat::TFormCat(QWidget *parent) : ScreenWindow(parent)
{
    // Its files; the components wait until it is first shown or entered.
    loadCatalogueScreen();
}

QListWidget *TFormCat::list(CatalogueLevel level) const
{
    QListWidget *const lists[] = {ListCat1, ListCat2, ListCat3, ListCat4, ListCat5};
    return lists[int(level)];
}

QLabel *TFormCat::caption(CatalogueLevel level) const
{
    QLabel *const labels[] = {Label1, Label2, Label3, Label4, Label5};
    return labels[int(level)];
}

void TFormCat::buildComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName);
    const ScreenFrame frame = addScreenFrame(c);
    degradeMapa2 = frame.floor;
    TilArr = frame.TilArr;
    TilIzq = frame.TilIzq;
    TilDer = frame.TilDer;
    degradeMapa2->installEventFilter(this);
    // A click on the floor closes the detail panel, as its button does.
    degradeMapa2->setAccessibleName(it(13));

    const auto label = [&](int left, int top, int width, int height, const QString &text) {
        auto *l = new QLabel(text, c);
        l->setTextFormat(Qt::PlainText);
        place(l, left, top, width, height);
        setInterfaceFont(l, 11);
        return l;
    };
    const auto maroonLabel = [&](int left, int top, int width, const QString &text) {
        QLabel *l = label(left, top, width, 17, text);
        // Size 10: the captions of size 11 would not fit the 17 pixels
        // left between a caption and its list.
        setInterfaceFont(l, 10);
        l->setAutoFillBackground(true);
        setBackground(l, colours::maroon);
        setTextColour(l, colours::white);
        return l;
    };
    LabelFami = maroonLabel(32, 85, 345, it(575));
    LabelFami->resize(345, 25);
    ListFam = new QListWidget(c);
    place(ListFam, 32, 109, 345, 596);
    setInterfaceFont(ListFam, 10);
    for (int f = 1; f <= familyCount; ++f) {
        auto *item = new QListWidgetItem(catalogueFamilyName(f), ListFam);
        item->setSizeHint(QSize(0, familyRowHeight));
    }
    LabelAyu0 = label(slideStart, 59, 600, 22, it(578) + QLatin1Char(' ') + it(442));
    setTextColour(LabelAyu0, colours::maroon);

    Label1 = maroonLabel(464, 96, 416, it(299));
    Label2 = maroonLabel(552, 216, 376, it(47));
    Label3 = maroonLabel(425, 328, 392, it(113));
    Label4 = maroonLabel(552, 448, 376, it(172) + QStringLiteral(" / ") + it(263));
    Label5 = maroonLabel(432, 568, 432, it(580));
    const auto catList = [&](int left, int top, int width, int height) {
        auto *l = new QListWidget(c);
        place(l, left, top, width, height);
        setInterfaceFont(l, 8);
        setBackground(l, colours::panel);
        return l;
    };
    ListCat1 = catList(464, 112, 416, 97);
    ListCat2 = catList(552, 232, 376, 89);
    ListCat3 = catList(424, 346, 392, 89);
    ListCat4 = catList(552, 464, 376, 81);
    ListCat5 = catList(432, 587, 432, 80);
    setBackground(ListFam, colours::panel);

    PanListSel = new QFrame(c);
    PanListSel->setAutoFillBackground(true);
    PanListSel->setFrameShape(QFrame::Box);
    setBackground(PanListSel, colours::white);
    place(PanListSel, ListFam->x() + ListFam->width() + 10, 112, detailWidth, detailHeight);
    ListSel = new QListWidget(PanListSel);
    place(ListSel, 4, 4, detailWidth - 8, detailHeight - 40);
    // Size 9: the longest requirement lines of the intermediate titles
    // do not fit the panel at size 10.
    setInterfaceFont(ListSel, 9);
    ListSel->setFrameShape(QFrame::NoFrame);
    ListSel->setSelectionMode(QAbstractItemView::NoSelection);
    botcerrar = new QPushButton(it(13), PanListSel);
    place(botcerrar, detailWidth - 104, detailHeight - 32, 96, 26);
    setInterfaceFont(botcerrar, 10);
    PanListSel->hide();

    BotRetroceder = new MenuButton(it(82), c);
    place(BotRetroceder, 528, 680, 120, MenuButton::buttonHeight);
    BotImprimir = new MenuButton(it(36), c);
    place(BotImprimir, 704, 680, 120, MenuButton::buttonHeight);
    setInterfaceFont(BotRetroceder, 10);
    setInterfaceFont(BotImprimir, 10);

    TimerAyu = new QTimer(this);
    TimerAyu->setInterval(50);

    nameComponents({SENDERA_NAMED(*this, degradeMapa2), SENDERA_NAMED(*this, TilArr), SENDERA_NAMED(*this, TilIzq),
                    SENDERA_NAMED(*this, TilDer), SENDERA_NAMED(*this, LabelFami), SENDERA_NAMED(*this, ListFam),
                    SENDERA_NAMED(*this, LabelAyu0), SENDERA_NAMED(*this, Label1), SENDERA_NAMED(*this, Label2),
                    SENDERA_NAMED(*this, Label3), SENDERA_NAMED(*this, Label4), SENDERA_NAMED(*this, Label5),
                    SENDERA_NAMED(*this, ListCat1), SENDERA_NAMED(*this, ListCat2), SENDERA_NAMED(*this, ListCat3),
                    SENDERA_NAMED(*this, ListCat4), SENDERA_NAMED(*this, ListCat5),
                    SENDERA_NAMED(*this, PanListSel), SENDERA_NAMED(*this, ListSel),
                    SENDERA_NAMED(*this, botcerrar), SENDERA_NAMED(*this, BotRetroceder),
                    SENDERA_NAMED(*this, BotImprimir), SENDERA_NAMED(*this, TimerAyu)});

    connect(TimerAyu, &QTimer::timeout, this, &TFormCat::TimerAyuTimer);
    connect(ListFam, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { ListFamClick(ListFam->row(i)); });
    answerEnter(ListFam);
    for (int l = 0; l < catalogueLevels; ++l) {
        const auto level = CatalogueLevel(l);
        QListWidget *w = list(level);
        connect(w, &QListWidget::itemClicked, this,
                [this, level, w](QListWidgetItem *i) { ListCatMouseUp(level, w->row(i)); });
        answerEnter(w);
    }
    connect(botcerrar, &QPushButton::clicked, this, &TFormCat::botcerrarClick);
    connect(BotRetroceder, &QAbstractButton::clicked, this, &TFormCat::BotRetrocederMouseUp);
    connect(BotImprimir, &QAbstractButton::clicked, this, &TFormCat::BotImprimirMouseUp);

    if (ListFam->count() > 0)
        ListFamClick(0);
}

void TFormCat::stopTimers()
{
    if (TimerAyu)
        TimerAyu->stop();
}

bool TFormCat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == degradeMapa2 && event->type() == QEvent::MouseButtonRelease)
        botcerrarClick();
    return ScreenWindow::eventFilter(watched, event);
}

void TFormCat::FormActivate()
{
    ensureComponents();
    LabelAyu0->move(slideStart, LabelAyu0->y());
    TimerAyu->start();
}

void TFormCat::TimerAyuTimer()
{
    LabelAyu0->move(LabelAyu0->x() - slideStep, LabelAyu0->y());
    if (LabelAyu0->x() <= slideRest)
        TimerAyu->stop();
}

void TFormCat::ListFamClick(int row)
{
    if (row < 0 || row >= ListFam->count())
        return;
    family_ = row + 1;
    ListFam->setCurrentRow(row);
    PanListSel->hide();
    for (int l = 0; l < catalogueLevels; ++l) {
        const auto level = CatalogueLevel(l);
        QListWidget *w = list(level);
        w->clear();
        rows_[size_t(l)] = catalogueRows(level, family_);
        for (const CatalogueRow &r : rows_[size_t(l)])
            w->addItem(r.text);
        if (w->count() > 0)
            w->setCurrentRow(0);
    }
}

void TFormCat::ListCatMouseUp(CatalogueLevel level, int row)
{
    const QList<CatalogueRow> &rows = rows_[size_t(level)];
    if (row < 0 || row >= rows.size())
        return;
    ListSel->clear();
    for (const QString &line : catalogueDetail(level, family_, rows[row].title)) {
        auto *item = new QListWidgetItem(ListSel);
        if (line.startsWith(QLatin1Char(' '))) {
            item->setText(line.trimmed());
            item->setForeground(colours::blue);
        } else if (line.startsWith(QLatin1Char('-'))) {
            item->setText(line.mid(1).trimmed());
            item->setIcon(QIcon(smallIcon(3)));
        } else if (line.startsWith(QLatin1Char('<'))) {
            // An item of a degree's requirements page: its marker is not shown.
            item->setText(QStringLiteral("    ") + line.mid(1).trimmed());
        } else {
            item->setText(QStringLiteral("    ") + line);
        }
    }
    QListWidget *w = list(level);
    const bool below = level == CatalogueLevel::Degrees || level == CatalogueLevel::Higher
                       || level == CatalogueLevel::Intermediate;
    const int top = below ? w->y() + w->height() : w->y() - PanListSel->height();
    PanListSel->move(PanListSel->x(), qBound(0, top, clientHeight - PanListSel->height()));
    PanListSel->show();
    PanListSel->raise();
    ListSel->scrollToTop();
}

void TFormCat::botcerrarClick()
{
    if (PanListSel)
        PanListSel->hide();
}

void TFormCat::BotRetrocederMouseUp()
{
    stopTimers();
    Navigation &n = navigation();
    QWidget *next = n.fromAssistant && n.assistant ? n.assistant.data() : n.mainMenu.data();
    if (next)
        handOverTo(next);
    else
        hide();
}

void TFormCat::BotImprimirMouseUp()
{
    QStringList captions;
    for (int l = 0; l < catalogueLevels; ++l)
        captions << caption(CatalogueLevel(l))->text();
    PrintBuffer &buffer = printBuffer();
    const int n = fillCataloguePrint(buffer, family_, rows_, captions);
    if (confirmPrint(this))
        printList(buffer, n, false, 12);
}

// The window's close goes back to the main menu; it does not quit.
void TFormCat::closeEvent(QCloseEvent *event)
{
    if (dataStore().startupFailed) {
        ScreenWindow::closeEvent(event);
        return;
    }
    stopTimers();
    event->ignore();
    hide();
    if (QWidget *menu = navigation().mainMenu) {
        menu->show();
        menu->raise();
        menu->activateWindow();
    }
}

} // namespace sendera
