#include "buscador.h"

#include "certifiU.h"
#include "grados.h"
#include "inipro.h"
#include "look.h"
#include "medio.h"
#include "menubutton.h"
#include "navigation.h"
#include "startup.h"
#include "superior.h"
#include "texts.h"
#include "titletree.h"
#include "titulosview.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

namespace sendera {

namespace {

ProcessState<SearchState> store;

constexpr int windowWidth = 640;
constexpr int windowHeight = 560;
constexpr int headingLevel = -1;
constexpr int longNameCharacters = 60;

// Where the main menu's search button sits: centred under the year, in the
// strip of wall below the lower doors that no component of the menu uses.
constexpr int menuButtonLeft = 437, menuButtonTop = 700, menuButtonWidth = 150;

// Ctrl+F on any window of the program, one filter for the whole
// application so no screen needs to know about the search.
class SearchKey : public QObject {
public:
    explicit SearchKey(TBuscador *window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() != Qt::Key_F || mods != Qt::ControlModifier)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        QWidget *top = w->window();
        if (top == window_) {
            window_->EditBuscar->setFocus();
            window_->EditBuscar->selectAll();
            return true;
        }
        // The notice dialog's question and every other modal window finish
        // first.
        if (QApplication::activeModalWidget())
            return false;
        window_->openFrom(top);
        return true;
    }

private:
    TBuscador *window_;
};

int rowOf(const QList<TitleGridRow> &rows, int title)
{
    for (int r = 0; r < rows.size(); ++r)
        if (!rows[r].heading && rows[r].title == title)
            return r;
    return -1;
}

// The branch list's item and grid row that show degree t: its own branch
// when that lists it, else the list of every title.
bool degreeRow(int t, int *branch, int *row)
{
    const UniversityData &d = universityData();
    if (t < 1 || t > maxTitles)
        return false;
    const int own = d.titleBranch[size_t(t)];
    for (int b : {own, allTitlesBranch}) {
        if (b < 1 || b > allTitlesBranch)
            continue;
        const int r = rowOf(branchTitleRows(d, b), t);
        if (r >= 0) {
            *branch = b;
            *row = r;
            return true;
        }
    }
    return false;
}

// The group and row of the basic screen's lists that show title t.
bool basicRow(int t, int *group, int *row)
{
    const VocationalData &v = vocationalData();
    for (int g = 1; g <= basicHeadLines; ++g) {
        if (isPlacesGroup(v.basicGroups, g))
            continue;
        const QList<BasicTitleRow> rows = basicTitleRows(v.fpba, v.basicGroups, g);
        for (int r = 0; r < rows.size(); ++r)
            if (!rows[r].heading && rows[r].title == t) {
                *group = g;
                *row = r;
                return true;
            }
    }
    return false;
}

// The area, family row and certificate row that show certificate `line`.
bool certificateRows(int line, int *area, int *familyRow, int *certificateRow)
{
    for (int a = 1; a <= certificateHeadLines; ++a) {
        const QList<int> families = familiesOfArea(a);
        for (int f = 0; f < families.size(); ++f) {
            const int c = int(certificatesOfFamily(families[f]).indexOf(line));
            if (c >= 0) {
                *area = a;
                *familyRow = f;
                *certificateRow = c;
                return true;
            }
        }
    }
    return false;
}

bool isVocationalTitle(const TitleFile &file, int t)
{
    if (t < 1 || t > file.lines.count || t > file.lines.capacity)
        return false;
    const int f = file.familyOfLine(t);
    return f > 0 && file.headingLine[size_t(f)] != t && !file.lines.text(t).trimmed().isEmpty();
}

} // namespace

SearchState &searchState() { return store.get(); }

const SearchIndex &searchIndex()
{
    SearchState &s = searchState();
    if (!s.indexBuilt) {
        s.index = buildSearchIndex();
        s.indexBuilt = true;
    }
    return s.index;
}

// ---- The window ---------------------------------------------------------------------

TBuscador::TBuscador(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(it(699));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(windowWidth, windowHeight);
    setBackground(this, colours::panel);

    EditBuscar = new QLineEdit(this);
    place(EditBuscar, 16, 16, windowWidth - 32, 30);
    setInterfaceFont(EditBuscar, 12);
    EditBuscar->setPlaceholderText(it(700));

    ListResultados = panelList(this, 16, 56, windowWidth - 32, windowHeight - 56 - 60);
    ListResultados->setUniformItemSizes(false);
    ListResultados->setTextElideMode(Qt::ElideRight);
    ListResultados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    LabelNada = new QLabel(it(707), this);
    place(LabelNada, 32, 72, windowWidth - 64, 24);
    setInterfaceFont(LabelNada, 10);
    setTextColour(LabelNada, colours::maroon);
    LabelNada->setTextFormat(Qt::PlainText);
    LabelNada->hide();

    BotAbrir = new MenuButton(it(708), this);
    place(BotAbrir, windowWidth - 16 - 2 * 120 - 12, windowHeight - 46, 120, MenuButton::buttonHeight);
    BotCerrar = new MenuButton(it(709), this);
    place(BotCerrar, windowWidth - 16 - 120, windowHeight - 46, 120, MenuButton::buttonHeight);
    for (MenuButton *b : {BotAbrir, BotCerrar})
        b->setFont(interfaceFont(9, true));

    nameComponents({SENDERA_NAMED(*this, EditBuscar), SENDERA_NAMED(*this, ListResultados),
                    SENDERA_NAMED(*this, LabelNada), SENDERA_NAMED(*this, BotAbrir),
                    SENDERA_NAMED(*this, BotCerrar)});
    setObjectName(QStringLiteral("Buscador"));

    connect(EditBuscar, &QLineEdit::textChanged, this, &TBuscador::EditBuscarChange);
    connect(ListResultados, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { openItem(item); });
    connect(BotAbrir, &QAbstractButton::clicked, this, [this] { openItem(); });
    connect(BotCerrar, &QAbstractButton::clicked, this, &TBuscador::BotCerrarClick);
    EditBuscar->installEventFilter(this);
    ListResultados->installEventFilter(this);
}

void TBuscador::openFrom(QWidget *origin)
{
    origin_ = origin;
    const QRect over = origin && origin->isVisible() ? origin->frameGeometry()
                       : screen()                    ? screen()->availableGeometry()
                                                     : QRect(0, 0, clientWidth, clientHeight);
    move(over.center() - QPoint(windowWidth / 2, windowHeight / 2));
    // The field's clear button at the first opening: its picture is the
    // style's, whose reading loads every image plugin of the system.
    EditBuscar->setClearButtonEnabled(true);
    // A query left from the last time shows its results again, refreshed
    // (a profession's list goes back to the results).
    EditBuscarChange();
    show();
    raise();
    activateWindow();
    EditBuscar->setFocus();
    EditBuscar->selectAll();
}

void TBuscador::addHeading(const QString &text)
{
    auto *item = new QListWidgetItem(text, ListResultados);
    item->setData(levelRole, headingLevel);
    item->setFlags(Qt::NoItemFlags); // never chosen, and the arrows pass over it
    QFont f = ListResultados->font();
    f.setBold(true);
    item->setFont(f);
    item->setBackground(colours::highlight);
    item->setForeground(colours::navy);
}

void TBuscador::addTitle(const SearchEntry &entry, const QString &shownWith)
{
    const QString text = shownWith.isEmpty() ? entry.name : entry.name + QStringLiteral(" (") + shownWith + QLatin1Char(')');
    auto *item = new QListWidgetItem(QStringLiteral("  ") + text, ListResultados);
    item->setData(levelRole, int(entry.level));
    item->setData(titleRole, entry.title);
    // Only a name that may not fit the list's width needs its hint.
    if (text.size() > longNameCharacters)
        item->setToolTip(Qt::convertFromPlainText(text));
}

void TBuscador::selectFirstTitle()
{
    // Open acts on the chosen row: with no title listed there is none.
    BotAbrir->setEnabled(false);
    for (int r = 0; r < ListResultados->count(); ++r)
        if (ListResultados->item(r)->flags() & Qt::ItemIsSelectable) {
            ListResultados->setCurrentRow(r);
            BotAbrir->setEnabled(true);
            return;
        }
}

void TBuscador::EditBuscarChange()
{
    ListResultados->setUpdatesEnabled(false);
    ListResultados->clear();
    const SearchIndex &index = searchIndex();
    const QList<SearchHit> hits = index.find(EditBuscar->text());
    int level = headingLevel;
    for (const SearchHit &h : hits) {
        const SearchEntry &e = index.entry(h.entry);
        if (int(e.level) != level) {
            level = int(e.level);
            addHeading(it(searchLevelHeading(e.level)));
        }
        addTitle(e, h.shownWith);
    }
    selectFirstTitle();
    ListResultados->scrollToTop();
    ListResultados->setUpdatesEnabled(true);
    int letters = 0;
    for (const QString &w : searchWords(EditBuscar->text()))
        letters += int(w.size());
    LabelNada->setVisible(hits.isEmpty() && letters >= minimumQueryLetters);
}

void TBuscador::showProfession(int profession, const QString &name)
{
    ListResultados->clear();
    addHeading(it(searchLevelHeading(SearchLevel::Profession)) + QStringLiteral(": ") + name);
    int level = headingLevel;
    for (const SearchEntry &e : titlesOfProfession(profession)) {
        if (int(e.level) != level) {
            level = int(e.level);
            addHeading(it(searchLevelHeading(e.level)));
        }
        addTitle(e, QString());
    }
    selectFirstTitle();
    ListResultados->scrollToTop();
}

void TBuscador::openItem(QListWidgetItem *item)
{
    if (!item)
        item = ListResultados->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsSelectable))
        return;
    const int level = item->data(levelRole).toInt();
    const int title = item->data(titleRole).toInt();
    if (level == int(SearchLevel::Profession)) {
        showProfession(title, item->text().trimmed());
        return;
    }
    QWidget *from = origin_.data();
    hide();
    openFoundTitle(SearchLevel(level), title, from);
}

void TBuscador::BotCerrarClick() { close(); }

bool TBuscador::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openItem();
            return true;
        }
        // The arrows move through the results while the field keeps the
        // cursor, so the student can type, look and choose.
        if (watched == EditBuscar && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down
                                      || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
            QCoreApplication::sendEvent(ListResultados, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBuscador::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Opening a result ----------------------------------------------------------------

QWidget *openFoundTitle(SearchLevel level, int title, QWidget *origin)
{
    Navigation &n = navigation();
    const VocationalData &v = vocationalData();
    ScreenEntry *entry = nullptr;
    int a = 0, b = 0, c = 0; // where the title sits in its screen's lists
    switch (level) {
    case SearchLevel::Degree:
        entry = &n.degrees;
        if (!degreeRow(title, &a, &b))
            return nullptr;
        break;
    case SearchLevel::Higher:
        entry = &n.higher;
        if (!isVocationalTitle(v.fp, title))
            return nullptr;
        break;
    case SearchLevel::Intermediate:
        entry = &n.intermediate;
        if (!isVocationalTitle(v.fp2, title))
            return nullptr;
        break;
    case SearchLevel::Basic:
        entry = &n.basic;
        if (!basicRow(title, &a, &b))
            return nullptr;
        break;
    case SearchLevel::Certificate:
        entry = &n.certificates;
        if (!certificateRows(title, &a, &b, &c))
            return nullptr;
        break;
    case SearchLevel::Profession:
        return nullptr;
    }
    QWidget *screen = entry->data();
    if (!screen)
        return nullptr;

    // Back in the opened screen goes where it goes after the main menu's
    // door: no caller waits underneath.
    n.fromAssistant = false;
    n.hideOnly = false;
    n.returnToItineraries = false;
    n.cameFromItineraries = false;
    n.intermediateQuestionnaire = false;

    entry->enter();
    screen->show();
    screen->raise();
    screen->activateWindow();
    if (origin && origin != screen)
        origin->hide();

    switch (level) {
    case SearchLevel::Degree: {
        auto *f = static_cast<TForm1 *>(screen);
        f->menunuevo1Click();
        f->titlesView->ListramasClick(a - 1);
        f->listgrados->setCurrentCell(b, 0);
        f->listgrados->scrollToItem(f->listgrados->item(b, 0), QAbstractItemView::PositionAtCenter);
        f->titlesView->listgradosMouseUp(b);
        break;
    }
    // The vocational screens: the menu's Titles, then the title as the
    // family's list would choose it.
    case SearchLevel::Higher: {
        auto *f = static_cast<TForm8 *>(screen);
        f->MenuFP1Click();
        f->openTitle(title);
        break;
    }
    case SearchLevel::Intermediate: {
        auto *f = static_cast<TForm3 *>(screen);
        f->botTit2Click();
        f->openTitle(title);
        break;
    }
    case SearchLevel::Basic: {
        auto *f = static_cast<TFIniPro *>(screen);
        f->ListSelFpMouseUp(a - 1);
        f->ListTitFPMouseUp(b);
        break;
    }
    case SearchLevel::Certificate: {
        auto *f = static_cast<TCertifica *>(screen);
        f->ListSelFpMouseUp(a - 1);
        f->ListTitFPMouseUp(b);
        f->ListFPExpliMouseUp(c);
        break;
    }
    case SearchLevel::Profession:
        break;
    }
    return screen;
}

// ---- Installing ------------------------------------------------------------------------

TBuscador *installSearch()
{
    SearchState &s = searchState();
    auto *window = new TBuscador;
    // After the main menu's first paint: the start-up does not wait for it.
    QTimer::singleShot(100, window, [] { searchIndex(); });
    s.window = window;
    qApp->installEventFilter(new SearchKey(window));
    if (auto *menu = qobject_cast<ScreenWindow *>(navigation().mainMenu.data())) {
        auto *button = new MenuButton(it(710), menu->client());
        button->setObjectName(QStringLiteral("BotBuscar"));
        button->setFont(interfaceFont(8, true));
        place(button, menuButtonLeft, menuButtonTop, menuButtonWidth, MenuButton::buttonHeight);
        button->setAccessibleName(it(710));
        QObject::connect(button, &QAbstractButton::clicked, window, [window, menu] { window->openFrom(menu); });
        button->show();
    }
    return window;
}

} // namespace sendera
