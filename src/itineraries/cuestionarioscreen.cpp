// The ESO questionnaire mode of the itineraries screen: its menu, the grid of
// questions, the results list, an itinerary's studies, print and save.

#include "cuestionario.h"
#include "itinerarios.h"

#include "keyboard.h"
#include "menubutton.h"
#include "navigation.h"
#include "platform.h"
#include "printing.h"
#include "resultsfile.h"
#include "smallicons.h"
#include "texts.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace sendera {

namespace {

constexpr int panelLeft = 300, panelTop = 30, panelWidth = 700, panelHeight = 700;
constexpr int buttonTop = 652, buttonWidth = 140, buttonHeight = 30;
const QColor maroon{128, 0, 0};
// The main menu's picture of each itinerary, by itinerary 1-13.
constexpr int itineraryIcon[esoItineraries + 1] = {0, 1, 9, 16, 13, 25, 29, 17, 23, 24, 14, 27, 26, 28};

QPushButton *pushButton(QWidget *parent, int left, int top, int width)
{
    auto *b = new QPushButton(parent);
    place(b, left, top, width, buttonHeight);
    b->setCursor(Qt::PointingHandCursor);
    setInterfaceFont(b, 10);
    return b;
}

int itineraryAt(const FullResult &r, int row)
{
    const int i = row - r.firstListALine;
    return i >= 0 && i < 6 ? r.orderA.value(i) : 0;
}

} // namespace

void TForm2::createQuestionnaireComponents()
{
    QWidget *c = client();
    setBackground(PanelMenu2, colours::panel);
    PanelMenu2->setFrameShape(QFrame::Panel);
    PanelMenu2->setFrameShadow(QFrame::Raised);
    PanelMenu2->resize(250, 150);
    std::array<MenuButton **, 3> entries = {&BotCuestio1, &BotCuestio2, &BotCuestio3};
    for (size_t i = 0; i < entries.size(); ++i) {
        auto *b = new MenuButton(PanelMenu2);
        place(b, 15, 15 + int(i) * 44, 220, MenuButton::buttonHeight);
        b->setCursor(Qt::PointingHandCursor);
        *entries[i] = b;
    }
    connect(botCuestio, &QAbstractButton::clicked, this, &TForm2::botCuestioClick);
    connect(BotCuestio1, &QAbstractButton::clicked, this, &TForm2::BotCuestio1Click);
    connect(BotCuestio2, &QAbstractButton::clicked, this, &TForm2::BotCuestio2Click);
    connect(BotCuestio3, &QAbstractButton::clicked, this, &TForm2::BotCuestio3Click);

    PanelCuestio = new QFrame(c);
    place(PanelCuestio, panelLeft, panelTop, panelWidth, panelHeight);
    setBackground(PanelCuestio, colours::panel);
    PanelCuestio->setFrameShape(QFrame::Panel);
    PanelCuestio->setFrameShadow(QFrame::Raised);
    PanelCuestio->hide();

    Gcuestio = new QTableWidget(PanelCuestio);
    place(Gcuestio, 10, 10, panelWidth - 20, buttonTop - 20);
    Gcuestio->setColumnCount(3);
    Gcuestio->horizontalHeader()->hide();
    Gcuestio->verticalHeader()->hide();
    Gcuestio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Gcuestio->setSelectionBehavior(QAbstractItemView::SelectRows);
    Gcuestio->setSelectionMode(QAbstractItemView::SingleSelection);
    Gcuestio->setColumnWidth(0, 430);
    Gcuestio->setColumnWidth(1, 170);
    Gcuestio->setColumnWidth(2, 50);
    setInterfaceFont(Gcuestio, 10);
    setBackground(Gcuestio, colours::panel);
    Gcuestio->setCursor(Qt::PointingHandCursor);
    connect(Gcuestio, &QTableWidget::cellClicked, this, [this](int row, int) { GcuestioClick(row); });
    answerEnter(Gcuestio);

    ListresCues = new QListWidget(PanelCuestio);
    place(ListresCues, 10, 10, panelWidth - 20, buttonTop - 20);
    ListresCues->setSelectionMode(QAbstractItemView::NoSelection);
    ListresCues->setIconSize(QSize(menuIconSize, 20));
    ListresCues->hide();
    connect(ListresCues, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListresCuesClick(ListresCues->row(item)); });

    BotResCues = pushButton(PanelCuestio, 10, buttonTop, buttonWidth);
    AcabarCues = pushButton(PanelCuestio, 160, buttonTop, 120);
    BotContinuar = pushButton(PanelCuestio, AcabarCues->geometry().right() + 11, buttonTop - 4, buttonWidth);
    ImpResul = pushButton(PanelCuestio, 440, buttonTop, buttonWidth);
    grabar = pushButton(PanelCuestio, 590, buttonTop, 100);
    BotContinuar->hide();
    ImpResul->hide();
    grabar->hide();
    connect(BotResCues, &QPushButton::clicked, this, &TForm2::BotResCuesClick);
    connect(AcabarCues, &QPushButton::clicked, this, &TForm2::acabarCuesClick);
    connect(BotContinuar, &QPushButton::clicked, this, &TForm2::BotContinuarClick);
    connect(ImpResul, &QPushButton::clicked, this, &TForm2::ImpResulClick);
    connect(grabar, &QPushButton::clicked, this, &TForm2::grabarClick);

    PanelCar = new QFrame(c);
    place(PanelCar, 330, 70, 640, 560);
    setBackground(PanelCar, colours::panel);
    PanelCar->setFrameShape(QFrame::Panel);
    PanelCar->setFrameShadow(QFrame::Raised);
    ListCar = new QListWidget(PanelCar);
    place(ListCar, 5, 5, 630, 510);
    ListCar->setSelectionMode(QAbstractItemView::NoSelection);
    setInterfaceFont(ListCar, 10);
    connect(ListCar, &QListWidget::itemClicked, this, &TForm2::BotCerrarMouseUp);
    BotCerrar = pushButton(PanelCar, 5, 522, 120);
    BotImpTit = pushButton(PanelCar, 135, 522, 200);
    connect(BotCerrar, &QPushButton::clicked, this, &TForm2::BotCerrarMouseUp);
    connect(BotImpTit, &QPushButton::clicked, this, &TForm2::BotImpTitMouseUp);
    PanelCar->hide();

    BotContinuar->setText(it(41));
    BotCuestio1->setText(it(76));
    BotCuestio1->setToolTip(it(3));
    BotCuestio2->setText(it(77));
    BotCuestio2->setToolTip(it(4));
    BotCuestio3->setText(it(91));
    BotCuestio3->setToolTip(it(75));
    nameComponents({SENDERA_NAMED(*this, BotCuestio1), SENDERA_NAMED(*this, BotCuestio2),
                    SENDERA_NAMED(*this, BotCuestio3), SENDERA_NAMED(*this, PanelCuestio),
                    SENDERA_NAMED(*this, Gcuestio), SENDERA_NAMED(*this, BotResCues),
                    SENDERA_NAMED(*this, AcabarCues), SENDERA_NAMED(*this, ImpResul), SENDERA_NAMED(*this, grabar),
                    SENDERA_NAMED(*this, BotContinuar), SENDERA_NAMED(*this, ListresCues),
                    SENDERA_NAMED(*this, PanelCar), SENDERA_NAMED(*this, ListCar), SENDERA_NAMED(*this, BotCerrar),
                    SENDERA_NAMED(*this, BotImpTit)});
}

void TForm2::openQuestionnaireMode()
{
    ensureComponents();
    itinerariesState().questionnaireMode = true;
    BotItinerarios->hide();
    BotLOMCE->hide();
    botCuestio->show();
    botCuestio->setEnabled(true);
    PanelMenu->show();
}

void TForm2::botCuestioClick()
{
    // Beside the menu, 20 pixels in from its right edge.
    PanelMenu2->move(PanelMenu->x() + PanelMenu->width() - 20, PanelMenu->y());
    PanelMenu2->show();
    PanelMenu2->raise();
}

void TForm2::BotCuestio1Click() { startQuestionnaire(false); }
void TForm2::BotCuestio3Click() { startQuestionnaire(true); }

void TForm2::BotCuestio2Click()
{
    // The intermediate screen opens in its questionnaire mode.
    acabarCuesClick();
    if (QWidget *next = navigation().intermediate.enter()) {
        navigation().intermediateQuestionnaire = true;
        handOverTo(next);
    }
}

void TForm2::startQuestionnaire(bool quick)
{
    ensureComponents();
    EsoQuestionnaireState &s = esoQuestionnaireState();
    s.quickMode = quick;
    s.partOnePassed = false;
    s.shown = quick ? qMin(habitQuestions, esoQuestionCount()) : esoQuestionCount();
    botCuestio->setEnabled(false);
    BotItinerarios->hide();
    BotLOMCE->hide();
    PanelMenu2->hide();
    BitAcabarLogse->hide();
    PanelItiner->show();
    PanelCuestio->show();
    PanelCuestio->raise();
    setUpGrid();
}

void TForm2::setUpGrid()
{
    EsoQuestionnaireState &s = esoQuestionnaireState();
    ListresCues->hide();
    PanelCuestio->show();
    Gcuestio->show();
    BotResCues->show();
    BotResCues->setText(it(45));
    AcabarCues->show();
    AcabarCues->setText(it(222));
    grabar->setText(it(20));
    BotCerrar->setText(it(13));
    BotImpTit->setText(it(274));
    BotContinuar->hide();
    ImpResul->hide();
    grabar->hide();
    s.resultsShown = false;
    if (s.closedBefore && s.gridFilled) {
        NoticeRequest request;
        request.question = it(329);
        if (platform().notice(request) == NoticeYes) {
            s.gridFilled = false;
            resetResultsState();
            s.secondChance = true;
        } else {
            s.quickMode = false;
            s.shown = esoQuestionCount();
        }
        s.closedBefore = false;
    }
    showHelpTopic(s.partOnePassed ? 30 : 31);
    const int count = esoQuestionCount();
    if (!s.gridFilled || s.answers.size() != count + 1) {
        s.answers = QList<int>(count + 1, 1);
        s.gridFilled = true;
    }
    // The grid always shows every question up to the number shown; the
    // answers given stay.
    Gcuestio->setRowCount(s.shown + 1);
    const auto cell = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        Gcuestio->setItem(row, column, item);
    };
    cell(0, 0, it(52));
    cell(0, 1, it(37));
    cell(0, 2, QStringLiteral("Not"));
    for (int k = 1; k <= s.shown; ++k) {
        const EsoQuestion q = esoQuestion(k);
        cell(k, 0, q.text.trimmed());
        const int a = s.answers.value(k, 1);
        cell(k, 1, a > 1 ? optionLabel(a, q.scale) : QString());
        cell(k, 2, a > 1 ? optionMarks(a, q.scale) : QString());
    }
    Gcuestio->scrollToTop();
    if (s.partOnePassed && s.shown > habitQuestions)
        Gcuestio->scrollToItem(Gcuestio->item(habitQuestions + 1, 0), QAbstractItemView::PositionAtTop);
    if (!navigation().fromAssistant)
        Gcuestio->setFocus();
}

void TForm2::GcuestioClick(int row)
{
    EsoQuestionnaireState &s = esoQuestionnaireState();
    if (row < 1 || row > s.shown || row >= s.answers.size())
        return;
    const EsoQuestion q = esoQuestion(row);
    const int options = optionCount(q.scale);
    if (options < 2)
        return;
    int &a = s.answers[row];
    a = a >= options ? 1 : a + 1;
    Gcuestio->item(row, 1)->setText(optionLabel(a, q.scale));
    Gcuestio->item(row, 2)->setText(optionMarks(a, q.scale));
}

void TForm2::BotResCuesClick()
{
    EsoQuestionnaireState &s = esoQuestionnaireState();
    if (s.resultsShown) {
        ListresCues->hide();
        Gcuestio->show();
        BotResCues->setText(it(45));
        s.resultsShown = false;
        return;
    }
    if (!s.quickMode)
        showHelpTopic(32);
    PanelCar->hide();
    PanelMenu->hide();
    Gcuestio->hide();
    ListresCues->show();
    ListresCues->clear();
    BotResCues->setText(it(328));
    ImpResul->setText(it(273));
    ImpResul->show();
    grabar->show();
    s.resultsShown = true;
    QFont font(QString::fromLatin1(monospacedFamily));
    if (s.quickMode) {
        const QuickResult r = quickResult(s.answers, s.secondChance);
        s.partOnePassed = r.passed;
        ListresCues->addItems(r.lines);
        BotContinuar->show();
        font.setPointSize(screenLook().fontSizeOffset + 13);
    } else {
        s.full = fullResult(s.answers);
        const FullResult &r = s.full;
        ListresCues->addItems(r.lines);
        const auto icon = [this](int row, int g) {
            if (QListWidgetItem *item = ListresCues->item(row); item && g >= 1 && g <= esoItineraries)
                item->setIcon(QIcon(menuIcon(itineraryIcon[g])));
        };
        icon(r.firstSuggestionLine, r.orderA.first());
        for (int i = 0; i < 6; ++i)
            icon(r.firstListALine + i, r.orderA[i]);
        icon(r.firstListBLine, r.secondItinerary ? r.secondItinerary : r.orderA.first());
        for (int i = r.firstListALine; i < r.firstListALine + 6; ++i)
            if (QListWidgetItem *item = ListresCues->item(i)) {
                item->setToolTip(it(283));
                item->setData(Qt::AccessibleTextRole, item->text());
            }
        font.setPointSize(screenLook().fontSizeOffset + 11);
    }
    ListresCues->setFont(font);
    // Every line keeps the icons' room, so the columns line up.
    QPixmap none(ListresCues->iconSize());
    none.fill(Qt::transparent);
    for (int i = 0; i < ListresCues->count(); ++i) {
        QListWidgetItem *item = ListresCues->item(i);
        if (item->icon().isNull())
            item->setIcon(QIcon(none));
        if (item->text().startsWith(QStringLiteral("  ")))
            item->setForeground(maroon);
    }
    ListresCues->scrollToTop();
}

void TForm2::BotContinuarClick()
{
    EsoQuestionnaireState &s = esoQuestionnaireState();
    BotContinuar->hide();
    if (s.partOnePassed) {
        s.quickMode = false;
        s.shown = esoQuestionCount();
        setUpGrid();
        return;
    }
    BotCuestio2Click();
}

void TForm2::acabarCuesClick()
{
    EsoQuestionnaireState &s = esoQuestionnaireState();
    botCuestio->show();
    botCuestio->setEnabled(true);
    BitAcabarLogse->show();
    PanelMenu2->show();
    PanelMenu->show();
    for (QWidget *w : std::initializer_list<QWidget *>{BotContinuar, PanelCar, PanelCuestio, ListresCues, BotResCues,
                                                      ImpResul, grabar})
        w->hide();
    s.closedBefore = true;
    s.resultsShown = false;
    if (navigation().fromAssistant)
        hide();
}

void TForm2::ListresCuesClick(int row)
{
    const EsoQuestionnaireState &s = esoQuestionnaireState();
    if (s.quickMode || !s.resultsShown)
        return;
    const int g = itineraryAt(s.full, row);
    if (g == 0)
        return;
    ListCar->clear();
    ListCar->addItems(esoItineraryStudies(g));
    PanelCar->show();
    PanelCar->raise();
}

void TForm2::BotCerrarMouseUp() { PanelCar->hide(); }

void TForm2::BotImpTitMouseUp()
{
    if (ListCar->count() == 0 || !confirmPrint(this))
        return;
    PrintBuffer &b = printBuffer();
    b.clear();
    b.setTitle(ListCar->item(0)->text().trimmed());
    b.append(QString(13, QLatin1Char(' ')) + it(190));
    for (int i = 1; i < ListCar->count(); ++i)
        b.append(ListCar->item(i)->text());
    printList(b, b.lines.count, true, 10);
}

namespace {

// The name is asked only while none is kept.
bool haveStudentName() { return !resultsState().studentName.isEmpty() || askStudentName(); }

} // namespace

QStringList TForm2::resultsDocument() const
{
    QStringList d;
    d << resultsState().studentName << QString();
    for (int i = 0; i < ListresCues->count(); ++i)
        d << ListresCues->item(i)->text();
    return d;
}

void TForm2::ImpResulClick()
{
    if (!haveStudentName() || !confirmPrint(this))
        return;
    const QStringList d = resultsDocument();
    PrintBuffer &b = printBuffer();
    b.clear();
    b.setTitle(d.first());
    for (int i = 1; i < d.size(); ++i)
        if (b.append(d[i]) == 0)
            break;
    for (int h = 1; h <= 4 && h <= b.lines.count; ++h)
        b.addHeading(h);
    printList(b, b.lines.count, true, 10);
}

void TForm2::grabarClick()
{
    if (!haveStudentName())
        return;
    if (saveResults(resultsDocument(), this) == SaveOutcome::Saved) {
        PanelCar->hide();
        showHelpTopic(20);
    }
}

} // namespace sendera
