/*
 * Runs a guidance questionnaire in three stages and shows its results. Yes/no answers mark long
 * statements; the codes of one to three marked ones pick professions, whose short statements are
 * dealt onto pages; the picks from those pages form a final list, where one row is chosen as the
 * best. That list ranks the activities, and the best statement leads to professions and their
 * studies. The screen's progress lives in state_, where currentPage is 0 for the long statements,
 * 1 to pages for the dealt pages and pages + 1 for the final list. BotCuestioClick resets all this
 * and must run before the other handlers.
 */
#include "profeU.h"

#include "guidefiles.h"
#include "keyboard.h"
#include "smallicons.h"
#include "navigation.h"
#include "platform.h"
#include "printing.h"
#include "questionnaireloads.h"
#include "resultsfile.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace sendera {

namespace {

// The icons of the first fifteen long statements.
constexpr std::array<int, 15> statementIcons = {2, 20, 9, 17, 16, 14, 1, 18, 15, 3, 0, 5, 11, 13, 12};
// A ceiling on the number of dealt pages; once it is reached, dealPages puts more statements on
// each page instead.
constexpr int maxPages = 4;
// With four pages at most, this limits the final list to eight statements.
constexpr int picksPerPage = 2;
constexpr int statementRowHeight = 30;

// Trimming lets codes padded with blanks compare equal and turns an all-blank code into an empty
// string, which callers can test for.
QString code(const ActivityCode &c) { return c.str().trimmed(); }

// These four counts are clamped because loops and range checks use them as the last valid 1-based
// number. A negative count acts as an empty table, and one that is too large stops at the limit.
int shortCount() { return qBound(0, guidanceData().shortStatements.count, maxStatementLines); }
int longCount() { return qBound(0, guidanceData().longStatements.count, maxStatementLines); }
int activityCount() { return qBound(0, guidanceData().activities.count, maxStatementLines); }
int professionCount() { return qBound(0, guidanceData().professions.count, maxProfessions); }

QString shortText(int s)
{
    return s >= 1 && s <= shortCount() ? guidanceData().shortStatements.item[size_t(s)].text.str().trimmed()
                                       : QString();
}

QString professionName(int p)
{
    return p >= 1 && p <= professionCount() ? guidanceData().professions.item[size_t(p)].name.str().trimmed()
                                            : QString();
}

// Keeps the order of first appearance, which matters where the list is later dealt onto pages.
void addOnce(QList<int> &list, int value)
{
    if (!list.contains(value))
        list << value;
}

QLabel *textLabel(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    place(l, left, top, width, height);
    return l;
}

QPushButton *button(QWidget *parent, int left, int top, int width, int height)
{
    auto *b = new QPushButton(parent);
    place(b, left, top, width, height);
    b->setCursor(Qt::PointingHandCursor);
    setInterfaceFont(b, 10);
    return b;
}

QListWidget *list(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QListWidget(parent);
    place(l, left, top, width, height);
    setInterfaceFont(l, 10);
    setBackground(l, colours::panel);
    // Several rows must be able to look picked at once, since the selection displays the stored
    // answers. The result lists are switched to single selection later.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    // Without tracking, Qt sends move events only while a button is held, and the result lists
    // react to plain hovering.
    l->setMouseTracking(true);
    l->viewport()->setMouseTracking(true);
    return l;
}

// Clearing the list also drops its selection, so a caller that wants picks shown must call
// selectRows afterwards.
void setRows(QListWidget *l, const QStringList &rows)
{
    l->clear();
    l->addItems(rows);
}

// Every item shows the state of its pick.
void selectRows(QListWidget *l, const QList<int> &rows)
{
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(rows.contains(i));
}

} // namespace

// ---- Pure parts ------------------------------------------------------------------

int longStatementIcon(int k) { return k >= 0 && k < int(statementIcons.size()) ? statementIcons[size_t(k)] : -1; }

// Turns the tables round: they give the professions of a title, while the results need the titles
// of a profession. Titles are stored by their 1-based number in ascending order, and a title
// naming the same profession twice is filed once. Profession numbers outside 1..maxProfessions are
// skipped.
void buildStudyIndex(StudyIndex &index)
{
    // Starting from an empty index keeps a repeated call from mixing old entries with new ones.
    index = StudyIndex();
    const auto file = [](std::array<QList<int>, 251> &under, int p, int t) {
        if (p >= 1 && p <= maxProfessions)
            addOnce(under[size_t(p)], t);
    };
    const UniversityData &u = universityData();
    for (int t = 1; t <= qMin(u.carreran.count, maxTitles); ++t)
        for (int f = FieldProfession1; f <= FieldProfession4; ++f)
            file(index.degrees, u.title[size_t(t)][size_t(f)], t);
    const VocationalData &v = vocationalData();
    for (int t = 1; t <= qMin(v.fp.lines.count, HigherTitleRows::rows); ++t)
        for (int p : higherProfessions(v.datfps, t))
            file(index.higher, p, t);
    for (int t = 1; t <= qMin(v.fp2.lines.count, IntermediateTitleRows::rows); ++t)
        for (int p : intermediateProfessions(v.datfpm, t))
            file(index.intermediate, p, t);
}

// Takes 1-based statement numbers and gathers up to four codes from each, without blanks or
// repeats. Leaving out blanks matters to stageTwoStatements, where an empty entry would match
// professions that have no second code.
QStringList collectedCodes(const QList<int> &chosenLong)
{
    QStringList codes;
    for (int k : chosenLong) {
        if (k < 1 || k > longCount())
            continue;
        for (int c = 1; c <= 4; ++c) {
            const QString value = guidanceData().longStatements.item[size_t(k)].code(c).trimmed();
            if (!value.isEmpty() && !codes.contains(value))
                codes << value;
        }
    }
    return codes;
}

// Four passes over the professions set the order: first code with first statement, first code with
// second statement, then the same two with the second code. Statements reached through a first
// code therefore come first. One reached again later keeps its earlier place, and numbers outside
// the table are dropped.
QList<int> stageTwoStatements(const QStringList &codes)
{
    QList<int> numbers;
    const ProfessionTable &t = guidanceData().professions;
    const auto add = [&](int s) {
        if (s >= 1 && s <= shortCount())
            addOnce(numbers, s);
    };
    for (bool byCode2 : {false, true}) {
        for (bool second : {false, true}) {
            for (int p = 1; p <= professionCount(); ++p) {
                const Profession &pr = t.item[size_t(p)];
                if (codes.contains(code(byCode2 ? pr.code2 : pr.code1)))
                    add(second ? pr.statement2 : pr.statement1);
            }
        }
    }
    return numbers;
}

// Aims at four statements a page. Ten statements need (10 + 3) / 4 = 3 pages; eighteen would need
// 5, so the count is cut to 4 and perPage becomes (18 + 3) / 4 = 5.
StageTwoPages dealPages(const QList<int> &statements)
{
    StageTwoPages out;
    const int n = int(statements.size());
    out.perPage = 4;
    out.pages = (n + 3) / 4;
    if (out.pages > maxPages) {
        out.pages = maxPages;
        out.perPage = (n + 3) / 4;
    }
    // With nothing to deal the one empty page still leads on to the results.
    out.pages = qMax(out.pages, 1);
    out.items = QList<QList<int>>(out.pages);
    // Dealt like cards, not cut into blocks: with ten statements on three pages, the first page
    // gets positions 0, 3, 6 and 9 and the other two get three each. This spreads the leading
    // statements over the pages.
    for (int j = 0; j < n; ++j)
        out.items[j % out.pages] << statements[j];
    return out;
}

// Adds up, for each activity, the statements of the final list that carry its code.
// selectedPosition is a position in finalList, not a statement number; -1 means no statement gets
// the extra weight. Activities scoring nothing are left out.
QList<RankedActivity> rankActivities(const QList<int> &finalList, int selectedPosition)
{
    QList<RankedActivity> ranked;
    const GuidanceData &d = guidanceData();
    for (int a = 1; a <= activityCount(); ++a) {
        const QString activityCode = code(d.activities.item[size_t(a)].code);
        double score = 0;
        for (int q = 0; q < finalList.size(); ++q) {
            const int s = finalList[q];
            if (s < 1 || s > shortCount())
                continue;
            const ShortStatement &st = d.shortStatements.item[size_t(s)];
            // The best statement counts two and a half times. If its codes are A and B and two
            // other statements have B as codeA, A scores 2.5 but B scores 1.25 + 1 + 1 = 3.25 and
            // ranks first.
            const bool best = q == selectedPosition;
            if (code(st.codeA) == activityCode)
                score += best ? 2.5 : 1;
            // A blank second code is ruled out first, so it can't match an activity whose own code
            // is blank.
            if (!code(st.codeB).isEmpty() && code(st.codeB) == activityCode)
                score += best ? 1.25 : 0.5;
        }
        if (score > 0)
            ranked << RankedActivity{a, score};
    }
    // A stable sort leaves activities with equal scores in table order, so the same answers give
    // the same ranking.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedActivity &x, const RankedActivity &y) { return x.score > y.score; });
    return ranked;
}

QList<int> professionsOfStatement(int statement)
{
    QList<int> found;
    // Numbers below 1 find nothing, even if a profession record holds 0 in one of its statement
    // fields.
    if (statement < 1)
        return found;
    for (int p = 1; p <= professionCount(); ++p) {
        const Profession &pr = guidanceData().professions.item[size_t(p)];
        if (pr.statement1 == statement || pr.statement2 == statement)
            found << p;
    }
    return found;
}

// Lists, in table order, the professions whose first or second code equals the activity's code. A
// profession with both codes equal is listed once, because both tests share one condition.
QList<int> professionsOfActivity(int activity)
{
    QList<int> found;
    if (activity < 1 || activity > activityCount())
        return found;
    const QString c = code(guidanceData().activities.item[size_t(activity)].code);
    for (int p = 1; p <= professionCount(); ++p) {
        const Profession &pr = guidanceData().professions.item[size_t(p)];
        if (code(pr.code1) == c || (!code(pr.code2).isEmpty() && code(pr.code2) == c))
            found << p;
    }
    return found;
}

// Builds display lines that serve both the study box and the printout: degrees first, then higher
// and intermediate titles. A profession number out of range gives no lines.
QStringList studiesOfProfession(const StudyIndex &index, int p)
{
    QStringList lines;
    if (p < 1 || p > maxProfessions)
        return lines;
    const auto kind = [&](const QList<int> &titles, int heading, const Table60 &names) {
        // A kind without titles gets no heading either, so a profession with none at all returns
        // an empty list.
        if (titles.isEmpty())
            return;
        lines << QString(6, QLatin1Char(' ')) + it(heading) + QLatin1Char(':');
        for (int t : titles)
            lines << names.text(t).trimmed();
    };
    kind(index.degrees[size_t(p)], 627, universityData().carreran);
    kind(index.higher[size_t(p)], 47, vocationalData().fp.lines);
    kind(index.intermediate[size_t(p)], 113, vocationalData().fp2.lines);
    return lines;
}

// ---- Creation ----------------------------------------------------------------------

Tprofe::Tprofe(QWidget *parent) : ScreenWindow(parent)
{
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName);
    // After a failed start-up nothing is loaded here and index_ stays empty.
    if (dataStore().startupFailed)
        return;
    loadQuestionnaireScreen();
    // The index copies title numbers out of the global tables as they are now, so a later change
    // to those tables would need another call.
    buildStudyIndex(index_);
}

void Tprofe::buildComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    addScreenFrame(c);

    ListCues = list(c, 80, 50, 864, 480);
    ListCues->setIconSize(QSize(menuIconSize, menuIconSize));

    // The statement panel's full-size rectangle. collapsePanel and TimerFraseTimer calculate from
    // it, so a new size here carries over to the animation.
    panelDesign_ = QRect(162, 170, 700, 300);
    PanelFrase = raisedPanel(c, panelDesign_.x(), panelDesign_.y(), panelDesign_.width(), panelDesign_.height(),
                       colours::white);
    LabelFrase0 = textLabel(PanelFrase, 20, 14, 660, 28);
    setInterfaceFont(LabelFrase0, 12, true);
    ImageIcono = textLabel(PanelFrase, 20, 60, menuIconSize, menuIconSize);
    LabelFrase = textLabel(PanelFrase, 64, 52, 616, 170);
    LabelFrase->setWordWrap(true);
    LabelFrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setInterfaceFont(LabelFrase, 14, true);
    setTextColour(LabelFrase, colours::navy);
    BotSi = button(PanelFrase, 220, 240, 120, 36);
    BotNo = button(PanelFrase, 360, 240, 120, 36);

    BotFraRet = button(c, 250, 650, 180, 40);
    BotFraSig = button(c, 450, 650, 180, 40);
    BotFraRet->setText(QStringLiteral("<<"));
    BotFraSig->setText(QStringLiteral(">>"));
    BotFraRet->setAccessibleName(QStringLiteral("<<"));
    BotFraSig->setAccessibleName(QStringLiteral(">>"));

    PanelSelTit0 = raisedPanel(c, 80, 40, 864, 44, colours::helpPanel);
    LabelTit0 = textLabel(PanelSelTit0, 80, 8, 780, 28);
    setInterfaceFont(LabelTit0, 12, true);
    setTextColour(LabelTit0, colours::maroon);
    ListSel = list(c, 80, 90, 864, 440);

    PanelResul = raisedPanel(c, 40, 40, 944, 596, colours::helpPanel);
    LabelTitulo = textLabel(PanelResul, 10, 8, 924, 28);
    LabelTitulo->setAlignment(Qt::AlignCenter);
    LabelActi = textLabel(PanelResul, 20, 36, 440, 36);
    LabelActi->setWordWrap(true);
    ListResulAct = list(PanelResul, 20, 74, 440, 90);
    LabelTit1 = textLabel(PanelResul, 20, 172, 440, 22);
    ListResulProf = list(PanelResul, 20, 196, 440, 330);
    // The studies of the profession under the pointer, then the professions
    // of the activity under it.
    Labeltit2 = textLabel(PanelResul, 484, 50, 440, 22);
    LabelTit3 = textLabel(PanelResul, 484, 74, 440, 22);
    ListTit = new QTextEdit(PanelResul);
    place(ListTit, 484, 98, 440, 250);
    ListResProf = list(PanelResul, 484, 360, 440, 166);
    ListTit->setReadOnly(true);
    ListTit->setAcceptRichText(false);
    setInterfaceFont(ListTit, 10);
    setBackground(ListTit, colours::panel);
    LabelTitExpli = textLabel(PanelResul, 20, 532, 904, 56);
    LabelTitExpli->setWordWrap(true);
    setInterfaceFont(LabelTitExpli, 9, true);
    // These lists mark one current row that follows the pointer, so the multiple selection set by
    // list() doesn't suit them.
    for (QListWidget *l : {ListResulAct, ListResulProf, ListResProf})
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QLabel *l : {LabelTitulo, LabelActi, LabelTit1, Labeltit2, LabelTit3})
        setInterfaceFont(l, 10, true);
    // The bare panel must report hovering too, because that is what ends the freeze after a click
    // on a result.
    PanelResul->setMouseTracking(true);

    BotImp = button(c, 694, 650, 130, 40);
    BotAcabar = button(c, 844, 650, 130, 40);

    TimerFrase = new QTimer(this);
    TimerFrase->setInterval(1);
    TimerAyu = new QTimer(this);
    TimerAyu->setInterval(50);
    TimerAyu0 = new QTimer(this);
    TimerAyu0->setInterval(50);

    nameComponents({SENDERA_NAMED(*this, ListCues), SENDERA_NAMED(*this, PanelFrase),
                    SENDERA_NAMED(*this, LabelFrase), SENDERA_NAMED(*this, LabelFrase0),
                    SENDERA_NAMED(*this, ImageIcono), SENDERA_NAMED(*this, BotSi), SENDERA_NAMED(*this, BotNo),
                    SENDERA_NAMED(*this, BotFraRet), SENDERA_NAMED(*this, BotFraSig),
                    SENDERA_NAMED(*this, PanelSelTit0), SENDERA_NAMED(*this, LabelTit0),
                    SENDERA_NAMED(*this, ListSel), SENDERA_NAMED(*this, PanelResul),
                    SENDERA_NAMED(*this, LabelTitulo), SENDERA_NAMED(*this, LabelTit1),
                    SENDERA_NAMED(*this, Labeltit2), SENDERA_NAMED(*this, LabelTit3),
                    SENDERA_NAMED(*this, LabelActi), SENDERA_NAMED(*this, LabelTitExpli),
                    SENDERA_NAMED(*this, ListResulAct), SENDERA_NAMED(*this, ListResulProf),
                    SENDERA_NAMED(*this, ListTit), SENDERA_NAMED(*this, ListResProf),
                    SENDERA_NAMED(*this, BotAcabar), SENDERA_NAMED(*this, BotImp),
                    SENDERA_NAMED(*this, TimerFrase), SENDERA_NAMED(*this, TimerAyu),
                    SENDERA_NAMED(*this, TimerAyu0)});

    // Captions.
    LabelTitulo->setText(it(648));
    LabelActi->setText(it(642) + QLatin1Char(' ') + it(643));
    LabelTit1->setText(it(644));
    Labeltit2->setText(it(645));
    BotSi->setText(it(141));
    BotNo->setText(it(140));
    BotImp->setText(it(36));
    BotAcabar->setText(it(54));
    LabelTitExpli->setText(it(646) + QLatin1Char('\n') + it(647));
    for (QPushButton *b : {BotSi, BotNo, BotImp, BotAcabar})
        b->setAccessibleName(b->text());

    connect(BotSi, &QPushButton::clicked, this, &Tprofe::botSiClick);
    connect(BotNo, &QPushButton::clicked, this, &Tprofe::BotNoClick);
    connect(BotFraSig, &QPushButton::clicked, this, &Tprofe::BotFraSigClick);
    connect(BotFraRet, &QPushButton::clicked, this, &Tprofe::BotFraRetClick);
    connect(BotImp, &QPushButton::clicked, this, &Tprofe::BotImpClick);
    connect(BotAcabar, &QPushButton::clicked, this, &Tprofe::BotAcabarClick);
    connect(TimerFrase, &QTimer::timeout, this, &Tprofe::TimerFraseTimer);
    connect(TimerAyu, &QTimer::timeout, this, &Tprofe::TimerAyuTimer);
    connect(TimerAyu0, &QTimer::timeout, this, &Tprofe::TimerAyu0Timer);
    // Enter on a list's current row does what a click on it does.
    for (QListWidget *l : {ListCues, ListSel, ListResulAct, ListResulProf})
        answerEnter(l);
    // The event filter swallows mouse presses and releases on these lists, so a mouse click
    // doesn't reach the handler a second time through this signal. The enabled test keeps answers
    // from being toggled during the yes/no round.
    connect(ListCues, &QListWidget::clicked, this, [this](const QModelIndex &i) {
        if (ListCues->isEnabled())
            ListCuesMouseUp(i.row());
    });
    connect(ListSel, &QListWidget::clicked, this, [this](const QModelIndex &i) { ListSelMouseUp(i.row()); });
    connect(ListResulAct, &QListWidget::clicked, this, [this](const QModelIndex &i) { ListResulActMouseUp(i.row()); });
    connect(ListResulProf, &QListWidget::clicked, this,
            [this](const QModelIndex &i) { ListResulProfMouseUp(i.row()); });
    // Mouse events of a scrolling widget go to its viewport, so the filter is installed there and
    // not on the list itself.
    for (QWidget *w : {ListCues->viewport(), ListSel->viewport(), ListResulAct->viewport(),
                       ListResulProf->viewport(), ListTit->viewport(), static_cast<QWidget *>(PanelResul)})
        w->installEventFilter(this);

    for (QWidget *w : {static_cast<QWidget *>(ListCues), static_cast<QWidget *>(PanelFrase),
                       static_cast<QWidget *>(PanelSelTit0), static_cast<QWidget *>(ListSel),
                       static_cast<QWidget *>(PanelResul), static_cast<QWidget *>(BotImp),
                       static_cast<QWidget *>(ListResProf), static_cast<QWidget *>(ListTit)})
        w->hide();
}

// Used when the questionnaire starts and when it is left through the menu, so that no animation
// from an earlier run keeps moving widgets. A null timer pointer is skipped.
void Tprofe::stopTimers()
{
    for (QTimer *t : {TimerFrase, TimerAyu, TimerAyu0})
        if (t)
            t->stop();
}

// The lists act on the row under the mouse; their own clicks would change
// the selection, which shows the answers instead.
bool Tprofe::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Moves over the panel's background unfreeze the results; the event still goes on to the
    // panel.
    if (watched == PanelResul) {
        if (type == QEvent::MouseMove)
            PanelResulMouseMove();
        return false;
    }
    // A press in the study text is treated as a wish to leave, and it is swallowed so that the
    // text box doesn't start a selection.
    if (watched == ListTit->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            ListTitMouseDown();
            return true;
        }
        return false;
    }
    // The second press of a double click arrives as its own event type and must be swallowed as
    // well. Both releases still count, so a double click acts twice on the row.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;
    if (!press && !release && !move)
        return false;
    auto *view = static_cast<QWidget *>(watched);
    QListWidget *owner = qobject_cast<QListWidget *>(view->parentWidget());
    if (!owner)
        return false;
    // Below the last row indexAt gives an invalid index, whose row is -1; the release branch skips
    // it, and the move handlers reject it themselves.
    const int row = owner->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).row();
    if (move) {
        if (owner == ListResulAct)
            ListResulActMouseMove(row);
        else if (owner == ListResulProf)
            ListResulProfMouseMove(row);
        return false;
    }
    if (release && row >= 0) {
        if (owner == ListCues && ListCues->isEnabled())
            ListCuesMouseUp(row);
        else if (owner == ListSel)
            ListSelMouseUp(row);
        else if (owner == ListResulAct)
            ListResulActMouseUp(row);
        else if (owner == ListResulProf)
            ListResulProfMouseUp(row);
    }
    return true;
}

// ---- Stage 1 ----------------------------------------------------------------------

void Tprofe::BotCuestioClick()
{
    // The widgets must exist before any line below touches them.
    ensureComponents();
    stopTimers();
    // 1.
    for (QWidget *w : {static_cast<QWidget *>(ListCues), static_cast<QWidget *>(BotFraSig)}) {
        w->show();
        // Both stay locked during the yes/no round; answer() unlocks them when it reaches the
        // closing message.
        w->setEnabled(false);
        w->setCursor(Qt::ForbiddenCursor);
    }
    for (QWidget *w : {static_cast<QWidget *>(ListSel), static_cast<QWidget *>(PanelSelTit0),
                       static_cast<QWidget *>(PanelResul), static_cast<QWidget *>(BotImp),
                       static_cast<QWidget *>(ListResProf), static_cast<QWidget *>(ListTit)})
        w->hide();
    // 2.
    ListCues->clear();
    const int n = longCount();
    for (int k = 1; k <= n; ++k) {
        auto *item = new QListWidgetItem(guidanceData().longStatements.item[size_t(k)].text.str().trimmed());
        // Statements after the fifteenth have no icon number and get -1, for which menuIcon
        // returns a null pixmap, so their rows show text alone.
        item->setIcon(QIcon(menuIcon(longStatementIcon(k - 1))));
        item->setSizeHint(QSize(0, statementRowHeight));
        ListCues->addItem(item);
    }
    state_ = ProfeState();
    // One flag per long statement, in row order. answer() takes the number of statements from the
    // size of this list, so it must be set before the first call.
    state_.chosen = QList<bool>(n, false);
    selectRows(ListCues, {});
    // 3.
    state_.position = -2;
    PanelFrase->show();
    PanelFrase->raise();
    // From -2 this call steps to -1, the introduction. The yes has no effect there, since an
    // answer is recorded only once a statement has been shown.
    answer(true);
    // 4.
    state_.currentPage = 0;
    state_.stage2 = StageTwoPages();
    state_.finalMode = false;
    resetResultsState();
}

void Tprofe::botSiClick() { answer(true); }
void Tprofe::BotNoClick() { answer(false); }

int Tprofe::chosenCount() const { return int(state_.chosen.count(true)); }

// Records the reply to what is on the panel and moves on one step. Position -1 is the
// introduction, 0 to nl - 1 show the statements, nl shows the closing message, and one step
// further hides the panel.
void Tprofe::answer(bool yes)
{
    const int nl = int(state_.chosen.size());
    BotNo->show();
    // Because the step comes first, the reply belongs to position - 1. With 15 statements, a yes
    // to the first moves position from 0 to 1 and sets chosen[0]; the reply to the last arrives at
    // 15 and sets chosen[14].
    ++state_.position;
    const int position = state_.position;
    if (position > nl) {
        TimerFrase->stop();
        PanelFrase->setGeometry(panelDesign_);
        PanelFrase->hide();
        return;
    }
    // The last reply is stored before counting, because the closing text depends on how many
    // statements are chosen: up to three gives one message, four or more the other.
    if (position == nl) {
        if (yes && nl > 0)
            state_.chosen[nl - 1] = true;
        collapsePanel();
        const int c = chosenCount();
        LabelFrase0->setText(it(639));
        for (QWidget *w : {static_cast<QWidget *>(ListCues), static_cast<QWidget *>(BotFraSig)}) {
            w->setEnabled(true);
            w->setCursor(Qt::PointingHandCursor);
        }
        ImageIcono->hide();
        LabelFrase->setText(c < 4 ? it(637) + QLatin1Char(' ') + it(636)
                                  : it(634) + QLatin1Char(' ') + it(635) + QLatin1Char(' ') + it(636));
        PanelFrase->show();
        TimerFrase->start();
        // A message needs just one button to go on; the next call brings this one back.
        BotNo->hide();
    } else {
        collapsePanel();
        if (position >= 0) {
            LabelFrase->setText(guidanceData().longStatements.item[size_t(position + 1)].text.str().trimmed());
            const QPixmap icon = menuIcon(longStatementIcon(position));
            ImageIcono->setPixmap(icon);
            ImageIcono->setVisible(!icon.isNull());
            LabelFrase0->setText(it(626));
        }
        if (position == -1) {
            ImageIcono->hide();
            LabelFrase0->setText(it(631));
            LabelFrase->setText(it(632) + QLatin1Char('\n') + it(635) + QLatin1Char('\n') + it(633));
            BotNo->hide();
        }
        TimerFrase->start();
        // A no leaves the flag as it is. All flags start false, so nothing needs clearing, and
        // BotFraSigClick can call with false without losing a choice.
        if (position > 0 && yes)
            state_.chosen[position - 1] = true;
    }
    QList<int> rows;
    for (int k = 0; k < nl; ++k)
        if (state_.chosen[k])
            rows << k;
    // The selection is rebuilt from the flags, which hold the real answers; the list merely
    // displays them.
    selectRows(ListCues, rows);
}

void Tprofe::collapsePanel()
{
    // Leaves a strip 10 high across the middle: 170 + 300 / 2 puts its top at 320. The timer then
    // opens it both ways.
    PanelFrase->setGeometry(panelDesign_.x(), panelDesign_.y() + panelDesign_.height() / 2, panelDesign_.width(),
                            10);
}

// Each tick adds 10 to the height and raises the top by 5, so the panel grows from its centre.
// From height 10 and top 320, the height reaches 300 after 29 ticks and the top reaches 170 after
// 30, which ends the animation.
void Tprofe::TimerFraseTimer()
{
    QRect r = PanelFrase->geometry();
    if (r.height() < panelDesign_.height())
        r.setHeight(r.height() + 10);
    if (r.top() > panelDesign_.top())
        r.moveTop(r.top() - 5);
    if (r.height() >= panelDesign_.height() && r.top() <= panelDesign_.top()) {
        TimerFrase->stop();
        // Setting the exact rectangle removes any overshoot if the design size isn't a multiple of
        // the steps.
        r = panelDesign_;
    }
    PanelFrase->setGeometry(r);
}

// Toggles one answer by hand once the round is over. More than three may be marked here; the limit
// is tested when moving on.
void Tprofe::ListCuesMouseUp(int row)
{
    if (row < 0 || row >= state_.chosen.size())
        return;
    state_.chosen[row] = !state_.chosen[row];
    QList<int> rows;
    for (int k = 0; k < state_.chosen.size(); ++k)
        if (state_.chosen[k])
            rows << k;
    selectRows(ListCues, rows);
}

// ---- Stage 2 and 3 ----------------------------------------------------------------

QList<int> Tprofe::selectedRows(QListWidget *l) const
{
    QList<int> rows;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            rows << i;
    return rows;
}

void Tprofe::ListSelMouseUp(int row)
{
    if (row < 0 || row >= ListSel->count())
        return;
    QListWidgetItem *item = ListSel->item(row);
    // In the final list a click picks exactly that row, and clicking it again doesn't unpick it.
    if (state_.finalMode) {
        selectRows(ListSel, {row});
        return;
    }
    item->setSelected(!item->isSelected());
    // One pick too many starts afresh with the clicked row: with rows 0 and 2 picked, a click on
    // row 3 leaves row 3 alone.
    if (selectedRows(ListSel).size() > picksPerPage)
        selectRows(ListSel, {row});
}

void Tprofe::BotFraSigClick()
{
    if (state_.finalMode) {
        showResults();
        return;
    }
    const int c = chosenCount();
    // Only one to three choices lead on. Otherwise the position is set back by one, so that
    // answer() steps onto the closing message again and shows the text that fits the count.
    if (c == 0 || c > 3) {
        state_.position = int(state_.chosen.size()) - 1;
        TimerFrase->stop();
        PanelFrase->show();
        PanelFrase->raise();
        answer(false);
        return;
    }
    TimerFrase->stop();
    PanelFrase->hide();
    if (state_.currentPage < state_.stage2.pages + 1)
        ++state_.currentPage;
    // Page 1 is reached this way from the long statements, whose choices may have changed, so the
    // pages are dealt anew and earlier picks are dropped.
    if (state_.currentPage == 1)
        buildStageTwo();
    else
        turnPage();
}

// The title starts near the right edge at 864 - 80 = 784 and moves left by 4 a tick until it rests
// at 80, after 176 ticks. A new call restarts it with the new text.
void Tprofe::slideInTitle(int text)
{
    LabelTit0->setText(it(text));
    LabelTit0->move(PanelSelTit0->width() - 80, LabelTit0->y());
    TimerAyu0->start();
}

void Tprofe::TimerAyu0Timer()
{
    if (LabelTit0->x() >= 81)
        LabelTit0->move(LabelTit0->x() - 4, LabelTit0->y());
    else
        TimerAyu0->stop();
}

void Tprofe::buildStageTwo()
{
    QList<int> chosenLong;
    // Flags count from 0 but statement numbers from 1, hence k + 1.
    for (int k = 0; k < state_.chosen.size(); ++k)
        if (state_.chosen[k])
            chosenLong << k + 1;
    state_.stage2 = dealPages(stageTwoStatements(collectedCodes(chosenLong)));
    // One empty pick list per page must exist before turnPage writes into it by index.
    state_.pagePicks = QList<QList<int>>(state_.stage2.pages);
    state_.finalList.clear();
    ListSel->show();
    PanelSelTit0->show();
    slideInTitle(629);
    ListCues->hide();
    showPage(1);
}

void Tprofe::showPage(int page)
{
    QStringList rows;
    for (int s : state_.stage2.items.value(page - 1))
        rows << shortText(s);
    setRows(ListSel, rows);
    // Picks are stored as row numbers within the page, so they can be set again when the page is
    // shown again. Both lookups use value(), which gives an empty list for a page that doesn't
    // exist.
    selectRows(ListSel, state_.pagePicks.value(page - 1));
}

// Expects currentPage to have moved forward already, so the page still on display is the one
// before it. Its picks must be read before the list is cleared.
void Tprofe::turnPage()
{
    const int pages = state_.stage2.pages;
    const int left = state_.currentPage - 1;
    if (left >= 1 && left <= pages)
        state_.pagePicks[left - 1] = selectedRows(ListSel);
    ListSel->show();
    PanelSelTit0->show();
    ListSel->clear();
    if (state_.currentPage == pages + 1) {
        slideInTitle(630);
        // The final list may be entered several times, so it is collected again from the picks of
        // all pages. Its order is that of the rows shown, which lets a row number serve as a
        // position in it.
        state_.finalList.clear();
        for (int p = 0; p < pages; ++p)
            for (int q : state_.pagePicks[p])
                if (q >= 0 && q < state_.stage2.items[p].size())
                    state_.finalList << state_.stage2.items[p][q];
        QStringList rows;
        for (int s : state_.finalList)
            rows << shortText(s);
        setRows(ListSel, rows);
        // From here on a click picks one best row, and the next button opens the results instead
        // of turning a page.
        state_.finalMode = true;
    } else {
        showPage(state_.currentPage);
    }
}

void Tprofe::BotFraRetClick()
{
    const int pages = state_.stage2.pages;
    // With the results open, going back merely uncovers the final list beneath them. The page and
    // finalMode stay unchanged, so another best row can be picked and the results opened again.
    if (state_.currentPage == pages + 1 && !PanelResul->isHidden()) {
        for (QWidget *w : {static_cast<QWidget *>(PanelResul), static_cast<QWidget *>(BotImp),
                           static_cast<QWidget *>(ListResProf), static_cast<QWidget *>(ListTit)})
            w->hide();
        TimerAyu->stop();
        return;
    }
    BotFraSig->show();
    state_.finalMode = false;
    state_.currentPage = qMax(state_.currentPage - 1, 0);
    if (state_.currentPage > 0) {
        // Returning from the final list or a later page shows the picks last saved for this page.
        showPage(state_.currentPage);
        slideInTitle(629);
    } else {
        ListSel->hide();
        PanelSelTit0->hide();
        ListCues->show();
    }
}

// ---- Results ----------------------------------------------------------------------

void Tprofe::showResults()
{
    const QList<int> selected = selectedRows(ListSel);
    // The row number is also the position in finalList. Without a selected row it is -1:
    // activities are still ranked, but no professions are listed.
    const int best = selected.isEmpty() ? -1 : selected.last();
    state_.ranking = rankActivities(state_.finalList, best);
    PanelResul->show();
    PanelResul->raise();
    BotImp->show();
    ayuTicks_ = 0;
    // The two headings slide in from a little to the right.
    LabelTit1->move(60, LabelTit1->y());
    LabelActi->move(60, LabelActi->y());
    TimerAyu->start();

    // Row 0 is a heading, so rows 1 and 2 line up with ranking[0] and ranking[1]. Fewer than two
    // ranked activities give fewer rows.
    QStringList act{QString(9, QLatin1Char(' ')) + it(625)};
    for (int r = 0; r < qMin(2, int(state_.ranking.size())); ++r)
        act << QStringLiteral("%1. ").arg(r + 1)
                   + guidanceData().activities.item[size_t(state_.ranking[r].activity)].name.str().trimmed();
    setRows(ListResulAct, act);

    state_.resultProfessions.clear();
    // No row has this number, so the first move over a result row fills its box.
    state_.shownActivityRow = state_.shownProfessionRow = -1;
    state_.browsingFrozen = false;
    ListResulProf->clear();
    ListResProf->clear();
    ListTit->clear();
    LabelTit3->clear();
    if (best >= 0 && best < state_.finalList.size()) {
        for (int p : professionsOfStatement(state_.finalList[best])) {
            // Professions with different numbers can share a name. The first number is kept and
            // stands for all of them, also when studies are looked up.
            const QString name = professionName(p);
            bool seen = false;
            for (int q : state_.resultProfessions)
                seen = seen || professionName(q) == name;
            if (!seen)
                state_.resultProfessions << p;
        }
    }
    if (!state_.resultProfessions.isEmpty()) {
        // The empty first row gives this list the same numbering as the activities: row r belongs
        // to resultProfessions[r - 1].
        QStringList rows{QString()};
        for (int p : state_.resultProfessions)
            rows << QStringLiteral("- ") + professionName(p);
        setRows(ListResulProf, rows);
        ListTit->show();
        ListResProf->show();
        // This just marks the first results; the boxes on the right are filled by the first move
        // or click on a row.
        ListResulAct->setCurrentRow(1);
        ListResulProf->setCurrentRow(1);
    }
}

// The headings slide in one after the other. LabelTit1 goes from 60 to 20 in the first ten ticks;
// LabelActi waits until tick 71 and arrives at tick 80, about four seconds after the start, which
// stops the timer.
void Tprofe::TimerAyuTimer()
{
    ++ayuTicks_;
    if (LabelTit1->x() > 20)
        LabelTit1->move(qMax(LabelTit1->x() - 4, 20), LabelTit1->y());
    if (ayuTicks_ > 70) {
        LabelActi->move(qMax(LabelActi->x() - 4, 20), LabelActi->y());
        if (LabelActi->x() <= 20)
            TimerAyu->stop();
    }
}

void Tprofe::ListResulActMouseMove(int row)
{
    // Move events arrive for each small movement, so a row already on show is skipped. The heading
    // row and a frozen display are skipped too.
    if (state_.browsingFrozen || row < 1 || row >= ListResulAct->count() || row == state_.shownActivityRow)
        return;
    if (row > state_.ranking.size())
        return;
    state_.shownActivityRow = row;
    ListResulAct->setCurrentRow(row);
    QStringList rows{QString(5, QLatin1Char(' ')) + it(624) + (row == 1 ? QStringLiteral(" 1.") : QStringLiteral(" 2."))};
    for (int p : professionsOfActivity(state_.ranking[row - 1].activity))
        rows << QStringLiteral("- ") + professionName(p);
    setRows(ListResProf, rows);
    ListResProf->show();
}

void Tprofe::ListResulProfMouseMove(int row)
{
    if (state_.browsingFrozen || row < 1 || row >= ListResulProf->count() || row == state_.shownProfessionRow)
        return;
    state_.shownProfessionRow = row;
    ListResulProf->setCurrentRow(row);
    LabelTit3->setText(ListResulProf->item(row)->text());
    // An out-of-range row would look up profession 0, for which studiesOfProfession returns
    // nothing, leaving the box empty.
    ListTit->setPlainText(studiesOfProfession(index_, state_.resultProfessions.value(row - 1)).join(QLatin1Char('\n')));
    ListTit->show();
}

// A click reuses the hover handler: lifting the freeze and forgetting the shown row gets it past
// its own guards. Freezing again holds the result while the pointer crosses other rows on its way
// to the box. The freeze covers both result lists.
void Tprofe::ListResulActMouseUp(int row)
{
    state_.browsingFrozen = false;
    state_.shownActivityRow = -1;
    ListResulActMouseMove(row);
    state_.browsingFrozen = true;
}

void Tprofe::ListResulProfMouseUp(int row)
{
    state_.browsingFrozen = false;
    state_.shownProfessionRow = -1;
    ListResulProfMouseMove(row);
    state_.browsingFrozen = true;
}

// Reaching the bare panel between the lists ends the freeze, and hovering works again.
void Tprofe::PanelResulMouseMove() { state_.browsingFrozen = false; }

// ---- Print and leave --------------------------------------------------------------

QList<Tprofe::PrintLine> Tprofe::printLines() const
{
    QList<PrintLine> lines;
    const auto add = [&lines](const QString &text, bool heading = false) { lines << PrintLine{text, heading}; };
    add(LabelTitulo->text(), true);
    add(QString());
    add(it(124));
    add(LabelTit1->text(), true);
    add(QString());
    for (int p : state_.resultProfessions) {
        add(QStringLiteral("- ") + professionName(p), true);
        for (const QString &s : studiesOfProfession(index_, p))
            add(QStringLiteral("    ") + s);
    }
    add(QString());
    add(it(642), true);
    // The first row is the list's own heading, so it is printed along with the activities.
    for (int i = 0; i < ListResulAct->count(); ++i)
        add(ListResulAct->item(i)->text());
    add(QString());
    add(QString(5, QLatin1Char(' ')) + it(624) + QStringLiteral(" 1.:"));
    // Professions are listed for the top activity alone; without a ranking its caption stands by
    // itself.
    if (!state_.ranking.isEmpty())
        for (int p : professionsOfActivity(state_.ranking.first().activity))
            add(QStringLiteral(" - ") + professionName(p));
    return lines;
}

void Tprofe::BotImpClick()
{
    // A name already known isn't asked for again, and refusing to give one ends here with the
    // print buffer untouched.
    if (resultsState().studentName.isEmpty() && !askStudentName())
        return;
    PrintBuffer &b = printBuffer();
    // The buffer is shared, so lines from an earlier printout must go before new ones are added.
    b.clear();
    b.setTitle(resultsState().studentName);
    for (const PrintLine &line : printLines())
        line.heading ? b.appendHeading(line.text) : b.append(line.text);
    if (confirmPrint(this))
        printList(b, b.lines.count, true, 10);
}

// Asks before leaving for the main menu. Coming from the assistant, the button hands over to it at
// once without a question, whereas a click in the study text still asks, with a second line added.
void Tprofe::leave(bool fromMemo)
{
    NoticeRequest request;
    request.question = it(649);
    if (fromMemo) {
        request.secondLine = it(650);
    } else if (navigation().fromAssistant) {
        handOverTo(navigation().assistant);
        return;
    }
    // Any reply but yes leaves the screen and its timers as they were.
    if (platform().notice(request) != NoticeYes)
        return;
    for (QWidget *w : {static_cast<QWidget *>(PanelResul), static_cast<QWidget *>(BotImp),
                       static_cast<QWidget *>(ListSel), static_cast<QWidget *>(PanelSelTit0),
                       static_cast<QWidget *>(ListCues), static_cast<QWidget *>(ListResProf)})
        w->hide();
    // The timers stop before control passes on, so no slide keeps running behind the main menu.
    stopTimers();
    handOverTo(navigation().mainMenu);
}

void Tprofe::BotAcabarClick() { leave(false); }
void Tprofe::ListTitMouseDown() { leave(true); }

} // namespace sendera
