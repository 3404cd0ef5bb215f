/*
 * Lets the user go from an area to its certificate families, then to a family's certificates and
 * one certificate's details, which can be printed or looked up on the web. The free functions read
 * two tables that share line numbers: certifica holds families and certificates, certificah the
 * details. The handlers keep those line numbers in state_, in the same order as the list rows, so
 * a row leads back to its table line. FormActivate starts the help timer, which on ending starts
 * the one that slides the headings in. Hovering over a family fills the certificate list until a
 * click sets the frozen flag. Back returns from the families to the areas first, and only then
 * leaves the screen.
 */
#include "certifiU.h"

#include "bitmaps.h"
#include "certifiload.h"
#include "keyboard.h"
#include "menubutton.h"
#include "navigation.h"
#include "platform.h"
#include "principal_images.h"
#include "printing.h"
#include "state.h"
#include "texts.h"
#include "vocfiles.h"
#include "webhosts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace sendera {

namespace {

const QString certificatesPath =
    QStringLiteral("contenidos/personas/formacion/certificados_de_profesionalidad/certificados_profesionalidad.html");

// Row height of the family and certificate lists. showFamilyCertificates also multiplies by it to
// line the certificates up with their family, so rows and offset change together.
constexpr int itemHeight = 16;
constexpr int areaItemHeight = 30;
// The longest area name fits the list's width in the fallback font too.
constexpr int areaPixelSize = 14;
// LabelAyu must have exactly this many elements: buildComponents creates this many labels, while
// FormActivate clears the whole array through its pointers.
constexpr int helpLines = 7;
constexpr int helpPictureTicks = 8;
constexpr int helpLastTick = 14;
// Narrower than the 28 characters used on the screen; with the indent of 7 a printed requirement
// takes at most 32 columns.
constexpr int printRequirementWidth = 25;
constexpr int printDescriptionCharacters = 60;
// Where the three headings come to rest, from their panel's left.
constexpr int headingRest[3] = {30, 50, 80};
// Pixels per tick of TimerAyu; at 50 ms a tick a heading moves 80 pixels a second.
constexpr int headingStep = 4;

const QColor panelColour{253, 236, 192};

QString certificaLine(int line)
{
    const Table60 &t = vocationalData().certifica;
    // The count is capped by the capacity, so a count larger than the table cannot lead to a read
    // past its end.
    return line >= 1 && line <= qMin(t.count, Table60::capacity) ? t.text(line) : QString();
}

QString certificahLine(int line)
{
    const Table90 &t = vocationalData().certificah;
    return line >= 1 && line <= qMin(t.count, Table90::capacity) ? t.text(line) : QString();
}

int certificaLines() { return qMin(vocationalData().certifica.count, Table60::capacity); }

// A dash as second character marks a family: "A-Name" is a family, "AName" a certificate of family
// A. Strings under two characters are not families, so callers may read the first character after
// this test.
bool isFamilyLine(const QString &s) { return s.size() >= 2 && s.at(1) == QLatin1Char('-'); }

// Unlike QString::trimmed, this keeps leading blanks.
QString rightTrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// A row outside the list leaves nothing selected.
void selectOnly(QListWidget *list, int row)
{
    list->clearSelection();
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
}

// Item i of the list stands for lines[i]; the mouse handlers depend on this order. Clearing
// deletes the old items, and each new one is appended to and owned by the list through its
// constructor.
void fill(QListWidget *list, const QList<int> &lines)
{
    list->clear();
    for (int line : lines) {
        auto *item = new QListWidgetItem(certificateListName(line), list);
        item->setSizeHint(QSize(0, itemHeight));
    }
}

// The height of a list of `rows` rows of the family and certificate lists.
int listHeight(int rows) { return rows * (itemHeight + 4) + 25; }

// The hover lists of the vocational screens share one frozen flag: while
// it is set the certificate list does not follow the mouse.
bool &frozen() { return navigation().hoverListsFrozen; }

QFrame *panel(QWidget *parent, int left, int top, int width, int height)
{
    auto *p = new QFrame(parent);
    p->setAutoFillBackground(true);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    setBackground(p, panelColour);
    place(p, left, top, width, height);
    return p;
}

QLabel *label(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    // Texts from the tables are shown as they are; with automatic detection Qt could read
    // characters such as "<" as markup.
    l->setTextFormat(Qt::PlainText);
    place(l, left, top, width, height);
    return l;
}

QFrame *bevel(QWidget *parent, int top)
{
    auto *b = new QFrame(parent);
    b->setFrameShape(QFrame::HLine);
    b->setFrameShadow(QFrame::Sunken);
    // Same left edge and width as the title and description labels of PanelResul, the panel these
    // lines divide.
    place(b, 8, top, 433, 2);
    return b;
}

} // namespace

// ---- Reading the tables ----------------------------------------------------

QList<int> familiesOfArea(int area)
{
    QList<int> found;
    // The heads are indexed from 1, like the areas, so both ends are checked before the array is
    // read.
    if (area < 1 || area > certificateHeadLines)
        return found;
    const QString letters = vocationalData().certificateHeads.areaLetters[size_t(area)].str();
    for (int i = 1; i <= certificaLines(); ++i) {
        const QString s = certificaLine(i);
        // An area can own several letters: with "AB", lines starting "A-" and "B-" both match. The
        // blank test stops a line starting " -" from matching a blank among the letters.
        if (isFamilyLine(s) && s.at(0) != QLatin1Char(' ') && letters.contains(s.at(0)))
            found << i;
    }
    return found;
}

QList<int> certificatesOfFamily(int familyLine)
{
    QList<int> found;
    const QString family = certificaLine(familyLine);
    if (!isFamilyLine(family) || family.at(0) == QLatin1Char(' '))
        return found;
    // The whole table is searched, so certificates need not stand next to their family.
    for (int i = 1; i <= certificaLines(); ++i) {
        const QString s = certificaLine(i);
        // The length test is needed because isFamilyLine is false for a one-character line too,
        // which would otherwise count as a certificate.
        if (s.size() >= 2 && s.at(0) == family.at(0) && !isFamilyLine(s))
            found << i;
    }
    return found;
}

QString certificateListName(int line)
{
    const QString s = certificaLine(line);
    // Two characters go from a family and one from a certificate: "A-Name" and "AName" both give
    // "Name".
    return rightTrimmed(s.mid(isFamilyLine(s) ? 2 : 1));
}

QStringList certificateRequirements(int line, int width)
{
    QStringList out;
    // A certificah line holds the codes at indexes 0 to 2, the hours at 3 to 5 and the description
    // from 7; index 6 is not read.
    const QString codes = certificahLine(line).left(3);
    const CertificateHeads &heads = vocationalData().certificateHeads;
    for (const QChar code : codes) {
        if (code.isSpace())
            continue;
        // The search goes on after a match because several kinds may share a code. A code that
        // stands twice in the line lists its kinds twice.
        for (int k = 1; k <= certificateHeadLines; ++k) {
            const QString kind = heads.kind[size_t(k)].str();
            // The first character of a kind is its code and the rest its text. The empty test must
            // come first, as at(0) needs a character.
            if (!kind.isEmpty() && kind.at(0) == code)
                out << kind.mid(1, width).trimmed();
        }
    }
    return out;
}

QString certificateHours(int line) { return certificahLine(line).mid(3, 3).trimmed(); }

QString certificateDescription(int line, int characters)
{
    return rightTrimmed(certificahLine(line).mid(7, characters));
}

int fillCertificatesPrint(PrintBuffer &buffer, int familyLine, const QList<int> &certificates)
{
    // The caller passes the shared print buffer, so what an earlier print left in it has to go
    // first.
    buffer.clear();
    buffer.setTitle(it(580));
    buffer.append(it(583) + QLatin1Char(':'));
    buffer.appendHeading(certificateListName(familyLine));
    buffer.append(QString());
    const QString indent(7, QLatin1Char(' '));
    for (int line : certificates) {
        if (buffer.appendHeading(certificateListName(line)) == 0)
            break; // full: the rest does not fit
        buffer.append(certificateDescription(line, printDescriptionCharacters));
        buffer.append(it(581));
        // A kind with a code but no text comes back as an empty string; skipping it avoids a line
        // of blanks on paper.
        for (const QString &r : certificateRequirements(line, printRequirementWidth))
            if (!r.isEmpty())
                buffer.append(indent + r);
        buffer.append(it(582) + QStringLiteral(": ") + certificateHours(line));
        buffer.append(QString());
    }
    return buffer.lines.count;
}

QUrl certificatesWebPage() { return webPage(WebSite::EmploymentService, certificatesPath); }

// ---- The screen --------------------------------------------------------------

TCertifica::TCertifica(QWidget *parent) : ScreenWindow(parent)
{
    // Its files; the components wait until it is first shown or entered.
    loadCertificatesScreen();
    state_ = CertificatesState();
}

void TCertifica::buildComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName);
    const ScreenFrame frame = addScreenFrame(c);
    floor = frame.floor;
    TilArr = frame.TilArr;
    TilIzq = frame.TilIzq;
    TilDer = frame.TilDer;

    // Builds a panel with its heading inside and hands the label back through text. All three
    // labels start at the first resting place; FormActivate moves them out to the right before
    // they slide in.
    const auto heading = [&](int left, int top, int width, int height, QLabel **text, int number) {
        QFrame *p = panel(c, left, top, width, height);
        *text = label(p, headingRest[0], 4, width, height - 8);
        (*text)->setText(it(number));
        setInterfaceFont(*text, 10, true);
        setTextColour(*text, colours::maroon);
        return p;
    };
    PanelSelTit0 = heading(112, 71, 323, 30, &LabelTit1, 577);
    PanelSelTit1 = heading(112, 86, 345, 29, &LabelTit2, 578);
    PanelSelTit2 = heading(457, 86, 406, 29, &LabelTit3, 579);

    ListSelFp = new QListWidget(c);
    place(ListSelFp, 112, 100, 323, 324);
    ListSelFp->setFont(interfaceFont(0));
    {
        // Starting from the interface font keeps its other attributes; only the family and the
        // size are replaced. The size is in pixels, so it does not vary with the screen's
        // resolution.
        QFont f = ListSelFp->font();
        f.setFamily(QStringLiteral("Comic Sans MS"));
        f.setPixelSize(areaPixelSize);
        ListSelFp->setFont(f);
    }
    const CertificateHeads &heads = vocationalData().certificateHeads;
    // Row a - 1 holds area a. Areas with a blank name get a row too, since ListSelFpMouseUp finds
    // the area as row + 1.
    for (int a = 1; a <= certificateHeadLines; ++a) {
        auto *item = new QListWidgetItem(rightTrimmed(heads.areaName[size_t(a)].str()), ListSelFp);
        item->setSizeHint(QSize(0, areaItemHeight));
    }
    ListTitFP = new QListWidget(c);
    // The height is provisional: ListSelFpMouseUp and showFamilyCertificates resize the lists to
    // their number of rows.
    place(ListTitFP, 112, 115, 345, listHeight(0));
    ListFPExpli = new QListWidget(c);
    // The left edge is 112 + 345, so the certificates open right beside the family list.
    place(ListFPExpli, 457, 115, 406, listHeight(0));
    for (QListWidget *l : {ListSelFp, ListTitFP, ListFPExpli}) {
        setBackground(l, colours::panel);
        // Without tracking, Qt reports mouse moves only while a button is down, and itemEntered
        // would not fire on plain hovering.
        l->setMouseTracking(true);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setInterfaceFont(ListTitFP, 9);
    setInterfaceFont(ListFPExpli, 9);

    PanelResul = panel(c, 432, 464, 449, 169);
    LabelTitulo = label(PanelResul, 8, 4, 433, 36);
    LabelTitulo->setWordWrap(true);
    setTextColour(LabelTitulo, colours::maroon);
    setInterfaceFont(LabelTitulo, 10, true);
    bevel(PanelResul, 42);
    LabelReq = label(PanelResul, 8, 46, 150, 18);
    LabelRequisitos = label(PanelResul, 160, 46, 281, 50);
    LabelRequisitos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bevel(PanelResul, 98);
    LabelHor = label(PanelResul, 8, 102, 150, 18);
    LabelHoras = label(PanelResul, 160, 102, 100, 18);
    bevel(PanelResul, 122);
    LabelDes = label(PanelResul, 8, 126, 433, 40);
    LabelDes->setWordWrap(true);
    LabelDes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *l : {LabelReq, LabelRequisitos, LabelHor, LabelHoras, LabelDes})
        setInterfaceFont(l, 9);
    LabelReq->setText(it(581));
    LabelHor->setText(it(582));

    PanelAyuda = panel(c, 115, 440, 286, 184);
    chica = label(PanelAyuda, 4, 8, menuFrameWidth, menuFrameHeight);
    for (int i = 0; i < helpLines; ++i) {
        LabelAyu[i] = label(PanelAyuda, 66, 12 + i * 22, 216, 20);
        setInterfaceFont(LabelAyu[i], 9);
    }

    const auto button = [&](int left, const QString &caption) {
        auto *b = new MenuButton(caption, c);
        place(b, left, 400, 100, MenuButton::buttonHeight);
        setInterfaceFont(b, 10);
        return b;
    };
    BotRetrocederFP = button(472, it(82));
    BotImprimir = button(576, it(36));
    // The web button has no caption of its own: the employment service's page.
    BotInternet = button(688, QStringLiteral("Internet"));
    BotInternet->setAccessibleName(QStringLiteral("Internet"));

    TimerAyu = new QTimer(this);
    TimerAyu->setInterval(50);
    TimerAyuda = new QTimer(this);
    TimerAyuda->setInterval(300);

    // Only the areas and the help show at first. The casts give the list one element type, which
    // the compiler cannot deduce from mixed pointers.
    for (QWidget *w : {static_cast<QWidget *>(PanelSelTit1), static_cast<QWidget *>(PanelSelTit2),
                       static_cast<QWidget *>(ListTitFP), static_cast<QWidget *>(ListFPExpli),
                       static_cast<QWidget *>(PanelResul), static_cast<QWidget *>(BotImprimir),
                       static_cast<QWidget *>(BotInternet)})
        w->hide();

    nameComponents({SENDERA_NAMED(*this, floor), SENDERA_NAMED(*this, TilArr), SENDERA_NAMED(*this, TilIzq),
                    SENDERA_NAMED(*this, TilDer), SENDERA_NAMED(*this, PanelSelTit0),
                    SENDERA_NAMED(*this, PanelSelTit1), SENDERA_NAMED(*this, PanelSelTit2),
                    SENDERA_NAMED(*this, LabelTit1), SENDERA_NAMED(*this, LabelTit2),
                    SENDERA_NAMED(*this, LabelTit3), SENDERA_NAMED(*this, ListSelFp),
                    SENDERA_NAMED(*this, ListTitFP), SENDERA_NAMED(*this, ListFPExpli),
                    SENDERA_NAMED(*this, PanelResul), SENDERA_NAMED(*this, LabelTitulo),
                    SENDERA_NAMED(*this, LabelReq), SENDERA_NAMED(*this, LabelRequisitos),
                    SENDERA_NAMED(*this, LabelHor), SENDERA_NAMED(*this, LabelHoras),
                    SENDERA_NAMED(*this, LabelDes), SENDERA_NAMED(*this, PanelAyuda), SENDERA_NAMED(*this, chica),
                    SENDERA_NAMED(*this, BotRetrocederFP), SENDERA_NAMED(*this, BotImprimir),
                    SENDERA_NAMED(*this, BotInternet), SENDERA_NAMED(*this, TimerAyu),
                    SENDERA_NAMED(*this, TimerAyuda)});

    connect(TimerAyuda, &QTimer::timeout, this, &TCertifica::TimerAyudaTimer);
    connect(TimerAyu, &QTimer::timeout, this, &TCertifica::TimerAyuTimer);
    // Qt reports items, while the handlers take rows; each lambda converts one to the other.
    connect(ListSelFp, &QListWidget::itemEntered, this,
            [this](QListWidgetItem *i) { ListSelFpMouseMove(ListSelFp->row(i)); });
    connect(ListSelFp, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { ListSelFpMouseUp(ListSelFp->row(i)); });
    connect(ListTitFP, &QListWidget::itemEntered, this,
            [this](QListWidgetItem *i) { ListTitFPMouseMove(ListTitFP->row(i)); });
    connect(ListTitFP, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { ListTitFPMouseUp(ListTitFP->row(i)); });
    connect(ListFPExpli, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { ListFPExpliMouseUp(ListFPExpli->row(i)); });
    for (QListWidget *l : {ListSelFp, ListTitFP, ListFPExpli})
        answerEnter(l);
    connect(BotImprimir, &QAbstractButton::clicked, this, &TCertifica::BotImprimirClick);
    connect(BotInternet, &QAbstractButton::clicked, this, &TCertifica::BotInternetMouseUp);
    connect(BotRetrocederFP, &QAbstractButton::clicked, this, &TCertifica::BotRetrocederFPClick);
}

void TCertifica::stopTimers()
{
    // closeEvent calls this before it knows whether the components were built, so the timers may
    // still be null.
    if (TimerAyu)
        TimerAyu->stop();
    if (TimerAyuda)
        TimerAyuda->stop();
}

// ---- Activation and help -----------------------------------------------------

void TCertifica::FormActivate()
{
    // Must come first: the panels, labels and timers used below do not exist until the components
    // are built.
    ensureComponents();
    PanelSelTit0->show();
    // An x equal to the panel's width puts the label just past the right edge, where the panel
    // clips it.
    LabelTit1->move(PanelSelTit0->width(), LabelTit1->y());
    LabelTit2->move(PanelSelTit1->width(), LabelTit2->y());
    // The extra 250 makes this heading arrive last: from 406 + 250 = 656 to 80 takes 144 ticks,
    // against 74 for each of the other two. TimerAyuTimer relies on that when it stops.
    LabelTit3->move(PanelSelTit2->width() + 250, LabelTit3->y());
    for (QLabel *l : LabelAyu)
        l->clear();
    state_.helpTicks = 0;
    // On a second entry the headings may still be sliding; they have to wait until the help has
    // run again.
    TimerAyu->stop();
    TimerAyuda->start();
}

void TCertifica::TimerAyudaTimer()
{
    const int tick = ++state_.helpTicks;
    // Ticks 1 to 7 show texts 562 to 568, one more line each time.
    if (tick >= 1 && tick <= helpLines)
        LabelAyu[tick - 1]->setText(it(561 + tick));
    // Eight ticks show frames 0 to 7, so the picture takes one step more after the last help line.
    if (tick >= 1 && tick <= helpPictureTicks)
        chica->setPixmap(QPixmap::fromImage(walkingFrame(tick - 1)));
    if (tick > helpLastTick) {
        TimerAyuda->stop();
        state_.helpTicks = 0;
        TimerAyu->start();
    }
}

void TCertifica::TimerAyuTimer()
{
    // The headings of hidden panels move too, unseen: a heading left at the
    // edge would stay out of sight when its panel comes back, and the last
    // one might never arrive to stop the timer.
    QLabel *const labels[3] = {LabelTit1, LabelTit2, LabelTit3};
    for (int i = 0; i < 3; ++i)
        if (labels[i]->x() > headingRest[i])
            labels[i]->move(qMax(headingRest[i], labels[i]->x() - headingStep), labels[i]->y());
    // Testing the third heading is enough, because it has the longest way to go.
    if (LabelTit3->x() <= headingRest[2])
        TimerAyu->stop();
}

// ---- The lists ---------------------------------------------------------------

void TCertifica::ListSelFpMouseMove(int row)
{
    if (frozen() || row < 0 || row >= ListSelFp->count())
        return;
    selectOnly(ListSelFp, row);
    state_.hoveredArea = row;
}

void TCertifica::ListSelFpMouseUp(int row)
{
    // The list is filled from the heads, but the row is checked against both, since it becomes an
    // index into them.
    if (row < 0 || row >= ListSelFp->count() || row >= certificateHeadLines)
        return;
    state_.area = row + 1;
    selectOnly(ListSelFp, row);
    // A family kept in the previous area must not stop the new list from following the mouse.
    frozen() = false;
    // Without this reset, hovering over the row number shown last in the old area would count as
    // already shown and list nothing.
    state_.shownFamily = -1;
    state_.familyLine = familiesOfArea(state_.area);
    state_.certificateLine.clear();
    fill(ListTitFP, state_.familyLine);
    ListSelFp->hide();
    PanelSelTit0->hide();
    PanelSelTit1->show();
    // Five families, for example, give 5 * 20 + 25 = 125 pixels.
    ListTitFP->resize(ListTitFP->width(), listHeight(int(state_.familyLine.size())));
    ListTitFP->show();
    ListFPExpli->clear();
    ListFPExpli->hide();
    PanelSelTit2->hide();
}

// The caller must have checked that row is an index of state_.familyLine.
void TCertifica::showFamilyCertificates(int row)
{
    // The certificates open level with their family: with the list at 115, row 3 puts them at 115
    // + 3 * 16 = 163.
    const int top = ListTitFP->y() + row * itemHeight;
    ListFPExpli->move(ListFPExpli->x(), top);
    // The heading sits on top of the list and overlaps it by one pixel: for a list at 163 and a
    // heading 29 high, it goes to 135.
    PanelSelTit2->move(PanelSelTit2->x(), top - PanelSelTit2->height() + 1);
    selectOnly(ListTitFP, row);
    state_.shownFamily = row;
    state_.certificateLine = certificatesOfFamily(state_.familyLine.value(row));
    fill(ListFPExpli, state_.certificateLine);
    ListFPExpli->resize(ListFPExpli->width(), listHeight(int(state_.certificateLine.size())));
    PanelSelTit2->show();
    ListFPExpli->show();
    // A long or low list can reach down over PanelResul, so it is brought to the front; choosing a
    // certificate raises that panel again.
    ListFPExpli->raise();
}

void TCertifica::ListTitFPMouseMove(int row)
{
    // Re-entering the family already listed is ignored, which avoids refilling the list and losing
    // the selection in it.
    if (frozen() || row < 0 || row >= state_.familyLine.size() || row == state_.shownFamily)
        return;
    showFamilyCertificates(row);
}

void TCertifica::ListTitFPMouseUp(int row)
{
    if (row < 0 || row >= state_.familyLine.size())
        return;
    // A click on another family than the one listed (the keyboard's Enter)
    // lists it and keeps it.
    if (row != state_.shownFamily) {
        showFamilyCertificates(row);
        frozen() = true;
    } else {
        // The first click on the hovered family keeps its certificates, and a second one lets the
        // list follow the mouse again.
        frozen() = !frozen();
    }
    BotImprimir->show();
    BotInternet->show();
    selectOnly(ListTitFP, row);
}

void TCertifica::ListFPExpliMouseUp(int row)
{
    if (row < 0 || row >= state_.certificateLine.size())
        return;
    const int line = state_.certificateLine[row];
    // Once a certificate is chosen the list is released, so the next other family the mouse enters
    // replaces it. The details stay, as they are in their own panel.
    frozen() = false;
    state_.chosenCertificate = line;
    selectOnly(ListFPExpli, row);
    BotImprimir->show();
    BotInternet->show();
    LabelTitulo->setText(certificateListName(line));
    LabelRequisitos->setText(certificateRequirements(line).join(QLatin1Char('\n')));
    LabelHoras->setText(certificateHours(line));
    LabelDes->setText(certificateDescription(line));
    PanelResul->show();
    PanelResul->raise();
}

// ---- Print, web page, Back ---------------------------------------------------------

void TCertifica::BotImprimirClick()
{
    // Nothing is printed for a family without certificates, or before a family has been listed in
    // the chosen area.
    if (state_.certificateLine.isEmpty())
        return;
    PrintBuffer &buffer = printBuffer();
    // The buffer is filled before the user is asked, so refusing leaves the new contents in it. n
    // counts the lines that were stored.
    const int n = fillCertificatesPrint(buffer, state_.familyLine.value(state_.shownFamily), state_.certificateLine);
    if (confirmPrint(this))
        printList(buffer, n, false, 12);
}

void TCertifica::BotInternetMouseUp() { openWebAddress(certificatesWebPage()); }

void TCertifica::BotRetrocederFPClick()
{
    for (QWidget *w : {static_cast<QWidget *>(PanelSelTit1), static_cast<QWidget *>(PanelSelTit2),
                       static_cast<QWidget *>(ListTitFP), static_cast<QWidget *>(ListFPExpli),
                       static_cast<QWidget *>(BotImprimir), static_cast<QWidget *>(BotInternet)})
        w->hide();
    // The flag is shared with other screens, so it must not stay set when this one is left.
    frozen() = false;
    state_.shownFamily = -1;
    // isHidden tells whether the list itself was hidden, which happens when an area is chosen.
    // isVisible would also be false whenever the window is not showing.
    if (ListSelFp->isHidden()) {
        ListSelFp->show();
        PanelSelTit0->show();
        return;
    }
    // Reached only when the areas were already on view; the step from families to areas leaves the
    // details open.
    PanelResul->hide();
    Navigation &n = navigation();
    // The assistant takes precedence over hideOnly and the main menu, and this way out leaves
    // hideOnly as it was.
    if (n.fromAssistant && n.assistant) {
        handOverTo(n.assistant);
        return;
    }
    if (n.hideOnly) {
        // The request holds for one exit only, so it is cleared as it is used.
        n.hideOnly = false;
        hide();
        return;
    }
    if (n.mainMenu)
        handOverTo(n.mainMenu);
    else
        hide();
}

// The window's close goes back to the main menu; it does not quit.
void TCertifica::closeEvent(QCloseEvent *event)
{
    // After a failed start the base class handles the close, without the return to the menu below.
    if (dataStore().startupFailed) {
        ScreenWindow::closeEvent(event);
        return;
    }
    stopTimers();
    // Ignoring the event keeps Qt from closing the window; it is only hidden, and its components
    // remain for the next entry.
    event->ignore();
    // BotRetrocederFPClick uses the widgets without null checks, so it must not run before they
    // are built.
    if (!componentsBuilt()) {
        hide();
        return;
    }
    // One Back may only go from the families to the areas and return, so the lines below hide the
    // window and bring up the menu in any case.
    BotRetrocederFPClick();
    // Back clears this flag on one of its paths only; left set, it would make a later Back hide
    // the screen without opening the menu.
    navigation().hideOnly = false;
    hide();
    if (QWidget *menu = navigation().mainMenu) {
        menu->show();
        menu->raise();
        menu->activateWindow();
    }
}

void TCertifica::closedWithoutQuestion() {}

} // namespace sendera
