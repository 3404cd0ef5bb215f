/*
 * Turns the vocational data tables into the lists a user walks through, from family group to
 * family to title, and then shows that title's requirements, jobs or modules. Free functions read
 * the tables into plain rows, two delegates paint them, and TitlesPath moves between the levels by
 * filling, resizing and hiding widgets that the screen supplies. Its state in s_ links the steps:
 * a click is only a row number, and the lists kept there say which family or title that row stands
 * for. readGroups has to run before showGroups, or the group names are blank.
 */
#include "titlespath.h"

#include "guidefiles.h"
#include "look.h"
#include "smallicons.h"
#include "texts.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

namespace sendera {

namespace {

// Leading blanks are kept on purpose of the callers' rows: DetailListDelegate gives no icon to a
// row that starts with a blank. A wholly blank string becomes empty.
QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The design heights of the family list: the whole column, or the upper
// part while the titles of a family show below it.
constexpr int fullListHeight = 301;
// Used once a family can be opened, so that ListTit and its caption have room underneath.
constexpr int shortListHeight = 169;
// Distance from the top of ListTit up to the top of its caption.
constexpr int familyCaptionGap = 25;
constexpr int minimumCaptionSize = 8;

// Family position -> icon of the 30 x 30 set.
constexpr std::array<int, 25> familyIcons = {-1, 1,  31, 39, 2,  32, 3,  36, 4,  33, 0,  18, 37,
                                             19, 7,  12, 38, 8,  35, 21, 16, 40, 14, 41, 42};
// Indexed by list row from 0, while familyIcons is indexed by family position from 1 and has an
// unused entry at 0.
constexpr std::array<int, familyGroupCount> groupIcons = {1, 2, 5, 12, 0, 9, 19, 16, 21};
constexpr int backRowIcon = 43;
// Also the fallback for a group row outside the nine.
constexpr int laterFamilyIcon = 9;
constexpr int titleIcon = 3;

// Rows without an entry in `icons` get the title icon, which is how ListTit is filled with no icon
// list at all. Clearing deletes the old items, so callers hold row numbers and not item pointers.
void setRows(QListWidget *list, const QStringList &texts, const QList<int> &icons = {})
{
    list->clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts[i], list);
        item->setData(IconRowDelegate::iconRole, i < icons.size() ? icons[i] : titleIcon);
    }
}

} // namespace

// ---- Options -----------------------------------------------------------------

const TitleFile &TitlesPathOptions::titles() const
{
    // Must switch together with descriptions(): the same title number t indexes the title file and
    // the description blocks.
    return higherLevel ? vocationalData().fp : vocationalData().fp2;
}
const Groups25 &TitlesPathOptions::descriptions() const
{
    return higherLevel ? vocationalData().asignafp : vocationalData().asignagm;
}

TitlesPathOptions TitlesPathOptions::intermediate() { return {}; }

// Fields not set here keep the intermediate defaults, so the group with the other families is 6 at
// both levels.
TitlesPathOptions TitlesPathOptions::higher()
{
    TitlesPathOptions o;
    o.firstGroupLine = 40;
    o.requirementCode = 0; // the screen reads "datfps" and "reqfp"
    o.familyCaptionSize = 10;
    o.levelText = 47;
    o.higherLevel = true;
    return o;
}

// ---- Pure operations -------------------------------------------------------------

std::array<FamilyGroup, familyGroupCount + 1> readFamilyGroups(const Table60 &familias, int firstLine,
                                                               const TitleFile &titles)
{
    std::array<FamilyGroup, familyGroupCount + 1> groups{};
    for (int g = 1; g <= familyGroupCount; ++g) {
        const QByteArray line = familias.bytes(firstLine + g - 1);
        FamilyGroup &group = groups[size_t(g)];
        // The columns are cut as bytes before decoding, so an accented letter in the name cannot
        // shift them.
        group.name = QString::fromUtf8(line.mid(6)).trimmed();
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            // A line beginning "010500" gives families 1, 5 and none, provided the title file has
            // at least five families. A line too short for a pair fails the conversion and also
            // gives 0.
            const int f = line.mid(2 * k, 2).toInt(&ok);
            group.family[size_t(k)] = ok && f >= 1 && f <= titles.families.count ? f : 0;
        }
    }
    return groups;
}

QList<FamilyItem> familyList(const FamilyGroup &group, int g, const TitlesPathOptions &o, const TitleFile &titles,
                             const QString &backText)
{
    // The back row has to be first: ListPreFamMouseUp treats row 0 as the way back and uses the
    // other row numbers as indexes into this list. Families {3, 0, 7} become rows 1 and 2, opening
    // 3 and 7.
    QList<FamilyItem> items{{backText, 0}};
    // A group without a family in a place lists the others on consecutive
    // rows, each row with its own family.
    for (int f : group.family)
        if (f > 0)
            items.append({trimmedRight(titles.families.text(f)), f});
    if (g == o.otherFamiliesGroup) {
        // A marker position of 0 adds nothing. From the marker on, the first character of each
        // name is dropped.
        const int marker = titles.markerPosition();
        for (int f = marker; marker > 0 && f <= titles.families.count; ++f)
            items.append({trimmedRight(titles.families.text(f).mid(1)), f});
    }
    return items;
}

QList<int> titlesOfFamily(const TitleFile &titles, int f)
{
    QList<int> out;
    // Starts as an empty range, so the result is empty if titleRange leaves both values alone.
    int first = 0, last = -1;
    titles.titleRange(f, &first, &last);
    for (int t = first; t <= last; ++t)
        out.append(t);
    return out;
}

QStringList requirementLines(const Table60 &informa, int code)
{
    QStringList out;
    // The count is checked against the capacity too, so a count larger than the table never leads
    // to a read past its end.
    for (int i = 1; i <= informa.count && i <= informa.capacity; ++i) {
        const QByteArray line = informa.bytes(i);
        if (lineCode(line) == code && line.size() >= 2)
            out << trimmedRight(QString::fromUtf8(line.mid(2, 58)));
    }
    return out;
}

QStringList jobLines(const Groups25 &blocks, int t)
{
    // Blank lines stay in, so the result has five rows for every title.
    QStringList out;
    for (int e = 1; e <= 5; ++e)
        out << trimmedRight(blocks.text(t, e));
    return out;
}

QStringList moduleLines(const Groups25 &blocks, int t, bool onScreen)
{
    QStringList out;
    for (int e = 6; e <= 25; ++e) {
        if (onScreen && e == 7 && !blocks.text(t, 7).trimmed().isEmpty())
            out << QString();
        out << trimmedRight(blocks.text(t, e));
    }
    return out;
}

int groupIcon(int row) { return row >= 0 && row < familyGroupCount ? groupIcons[size_t(row)] : laterFamilyIcon; }

int familyIcon(int row, int family, int previous)
{
    // The order of the tests matters: the back row first, then rows past the three places a group
    // has, and only then the family's own icon. Family 4 on row 2 gets icon 2; family 30 on row 2
    // is beyond the table and repeats the icon of row 1.
    if (row == 0)
        return backRowIcon;
    if (row > 3)
        return laterFamilyIcon;
    return family >= 1 && family < int(familyIcons.size()) ? familyIcons[size_t(family)] : previous;
}

int appendTitleDetails(PrintBuffer &buffer, const TitlesPathOptions &o, int title)
{
    // Called three times below, once per bold line; the returned 3 must change if a section is
    // added or removed.
    const auto section = [&](int text) { buffer.appendHeading(QStringLiteral("** ") + it(text) + QStringLiteral(" **")); };
    section(29);
    for (const QString &l : requirementLines(guidanceData().informa, o.requirementCode))
        buffer.append(l);
    buffer.append(QString());
    section(199);
    for (const QString &l : jobLines(o.descriptions(), title))
        buffer.append(l);
    buffer.append(QString());
    section(312);
    for (const QString &l : moduleLines(o.descriptions(), title, false))
        buffer.append(l);
    // The blank lines that end a block are not printed.
    for (int k = 0; k < 11 && buffer.lines.count > 0 && buffer.lines.text(buffer.lines.count).trimmed().isEmpty(); ++k)
        buffer.lines[buffer.lines.count--].set(QByteArray());
    // Follows the last line with text, unless more than eleven blank lines ended the block, since
    // the loop above removes no more than that.
    buffer.append(QString(34, QLatin1Char('_')));
    buffer.append(QString());
    // Only the letters a to z are raised; an accented letter keeps its case.
    QString centres = it(317);
    for (QChar &c : centres)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
    buffer.append(QStringLiteral("-") + centres);
    buffer.append(QString());
    return 3;
}

// ---- The widgets ----------------------------------------------------------------------

IconRowDelegate::IconRowDelegate(int textLeft, int textTop, int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent), textLeft_(textLeft), textTop_(textTop), rowHeight_(rowHeight)
{
}

QSize IconRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The text offset is added because the base class does not know of the space the icon takes.
    return {QStyledItemDelegate::sizeHint(option, index).width() + textLeft_, rowHeight_};
}

void IconRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    // Only the background shows the selection; the text colour is the same for both.
    painter->fillRect(r, selected ? colours::highlight : option.palette.base().color());
    const int icon = index.data(iconRole).toInt();
    // The row height given to the constructor also chooses the icon set: 30 or more takes the
    // large icons.
    const QPixmap pm = rowHeight_ >= 30 ? menuIcon(icon) : smallIcon(icon);
    painter->drawPixmap(r.left() + 2, r.top(), pm);
    painter->setPen(option.palette.text().color());
    painter->setFont(option.font);
    painter->drawText(QRect(r.left() + textLeft_, r.top() + textTop_, r.width() - textLeft_, r.height() - textTop_),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
}

DetailListDelegate::DetailListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize DetailListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The 20 extra pixels match the left inset of the text in paint.
    return {QStyledItemDelegate::sizeHint(option, index).width() + 20, 18};
}

void DetailListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Each row is painted on its own, so the heading is searched from the top every time. Only the
    // first row with "-" counts. For the rows "A", "-B", "c" and " d", the band goes on the
    // second, the icon on the third, and the other two stay plain.
    int heading = -1;
    if (headings_) {
        const QAbstractItemModel *m = index.model();
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->index(row, 0).data().toString().startsWith(QLatin1Char('-'))) {
                heading = row;
                break;
            }
    }
    // With no heading found the value is -1, which matches no row, so neither band nor icon is
    // drawn.
    painter->fillRect(r, index.row() == heading ? colours::highlight : option.palette.base().color());
    if (heading >= 0 && index.row() > heading && !text.isEmpty() && !text.startsWith(QLatin1Char(' ')))
        painter->drawPixmap(r.left() + 2, r.top(), smallIcon(titleIcon));
    painter->setPen(option.palette.text().color());
    painter->setFont(option.font);
    painter->drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// ---- The controller ---------------------------------------------------------------------

TitlesPath::TitlesPath(const TitlesPathComponents &components, const TitlesPathOptions &options, QObject *parent)
    : QObject(parent), c_(components), o_(options)
{
    // Connections are made only for widgets that were given. The three detail buttons may be null
    // throughout; the lists and labels are used unchecked by the methods below and must be set
    // before those run.
    if (c_.ListPreFam)
        connect(c_.ListPreFam, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { ListPreFamMouseUp(c_.ListPreFam->row(item)); });
    if (c_.ListTit)
        connect(c_.ListTit, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { ListTitMouseUp(c_.ListTit->row(item)); });
    if (c_.botRequisitos)
        connect(c_.botRequisitos, &QAbstractButton::clicked, this, &TitlesPath::BotRequisitosClick);
    if (c_.BotPuesto)
        connect(c_.BotPuesto, &QAbstractButton::clicked, this, &TitlesPath::BotPuestoClick);
    if (c_.botAsig)
        connect(c_.botAsig, &QAbstractButton::clicked, this, &TitlesPath::botAsigClick);
}

void TitlesPath::readGroups()
{
    groups_ = readFamilyGroups(vocationalData().familias, o_.firstGroupLine, o_.titles());
}

void TitlesPath::showGroups()
{
    // From here a click on ListPreFam is read as a group, not a family.
    s_.level = TitlesLevel::Groups;
    QStringList names;
    QList<int> icons;
    for (int g = 1; g <= familyGroupCount; ++g) {
        names << groups_[size_t(g)].name;
        icons << groupIcon(g - 1);
    }
    c_.ListPreFam->resize(c_.ListPreFam->width(), fullListHeight);
    setRows(c_.ListPreFam, names, icons);
    c_.ListPreFam->show();
}

void TitlesPath::showFamilyList()
{
    QStringList texts;
    QList<int> icons;
    // Carried from row to row, so a family without an icon of its own repeats the one above it.
    int icon = 0;
    for (qsizetype r = 0; r < s_.families.size(); ++r) {
        icon = familyIcon(int(r), s_.families[r].family, icon);
        texts << s_.families[r].text;
        icons << icon;
    }
    setRows(c_.ListPreFam, texts, icons);
}

void TitlesPath::ListPreFamMouseUp(int row)
{
    if (row < 0)
        return;
    // One list serves both levels, so the same row number means a group or a family according to
    // s_.level.
    if (s_.level == TitlesLevel::Groups) {
        if (row >= familyGroupCount)
            return;
        s_.group = row + 1;
        s_.families = familyList(groups_[size_t(s_.group)], s_.group, o_, o_.titles(), it(82));
        showFamilyList();
        // The group with the other families has a longer list and takes the whole column until one
        // of its families is clicked.
        const bool others = s_.group == o_.otherFamiliesGroup;
        c_.ListPreFam->resize(c_.ListPreFam->width(), others ? fullListHeight : shortListHeight);
        s_.level = TitlesLevel::Families;
        c_.PanelSelTit->setText(it(578));
        return;
    }
    // Shrunk before the row is examined; for the back row, showGroups restores the full height.
    c_.ListPreFam->resize(c_.ListPreFam->width(), shortListHeight);
    if (row == 0) {
        c_.ListTit->hide();
        c_.Labeltitulo->hide();
        showGroups();
        return;
    }
    if (row >= s_.families.size())
        return;
    s_.familyRow = row;
    c_.ListPreFam->setCurrentRow(row);
    const QString family = s_.families[row].text.trimmed();
    // The family comes from the stored row and is not worked out from the row number, because
    // empty places in a group are skipped.
    s_.titles = titlesOfFamily(o_.titles(), s_.families[row].family);
    QStringList names;
    // Filled in the order of s_.titles, so row r of ListTit opens s_.titles[r].
    for (int t : s_.titles)
        names << trimmedRight(o_.titles().lines.text(t));
    setRows(c_.ListTit, names);
    c_.ListTit->show();
    const QString caption = family + QStringLiteral(" - ") + it(307) + QStringLiteral("...");
    c_.Labeltitulo->setText(caption);
    // A long family name takes a smaller size rather than run past the panel.
    QFont font = interfaceFont(o_.familyCaptionSize);
    // Goes down one point at a time and stops at 8 even if the caption is still too wide. From the
    // higher level's 10 that is two steps at most.
    while (font.pointSize() > minimumCaptionSize &&
           QFontMetrics(font).horizontalAdvance(caption) > c_.Labeltitulo->contentsRect().width())
        font.setPointSize(font.pointSize() - 1);
    c_.Labeltitulo->setFont(font);
    c_.Labeltitulo->move(c_.ListTit->x(), c_.ListTit->y() - familyCaptionGap);
    c_.Labeltitulo->show();
}

bool TitlesPath::ListTitMouseUp(int row)
{
    int t = 0;
    // A preselected title wins over the clicked row and is used once: the flag is cleared even if
    // the title is then refused.
    if (s_.usePreselected) {
        t = s_.preselectedTitle;
        s_.usePreselected = false;
    } else if (row >= 0 && row < s_.titles.size()) {
        t = s_.titles[row];
    }
    // A heading of the file, or a line it does not hold, is no title.
    const Table60 &lines = o_.titles().lines;
    // Refusing happens before any widget or the current title changes. A row outside the list
    // leaves t at 0 and ends here as well.
    if (t < 1 || t > lines.count || t > lines.capacity || lines.text(t).startsWith(QLatin1Char('-')))
        return false;
    s_.title = t;
    for (QWidget *w : std::initializer_list<QWidget *>{c_.ListPreFam, c_.ListTit, c_.Labeltitulo})
        w->hide();
    c_.listSelFP->show();
    c_.PanelSelTit->show();
    c_.PanelCarSel->show();
    for (QWidget *w : std::initializer_list<QWidget *>{c_.BotPuesto, c_.botRequisitos, c_.botAsig})
        if (w)
            w->show();
    c_.PanelSelTit->clear();
    c_.PanelCarSel->setText(titleText());
    c_.listSelFP->clear();
    s_.detail = DetailMode::None;
    // Emitted last, so a directly connected slot finds the title stored and the detail list empty,
    // and can fill it.
    emit titleChosen(t);
    return true;
}

QString TitlesPath::titleText() const { return trimmedRight(o_.titles().lines.text(s_.title)); }

void TitlesPath::showDetail(DetailMode mode, const QString &caption, const QStringList &items, bool headings)
{
    s_.detail = mode;
    c_.PanelSelTit->setText(caption);
    c_.listSelFP->clear();
    // A print preview left the list monospaced.
    c_.listSelFP->setFont(interfaceFont(10));
    c_.listSelFP->addItems(items);
    c_.listSelFP->setCursor(Qt::ArrowCursor);
    // Set on every call, because detection left on from the modules would mark rows of the next
    // detail as headings.
    if (c_.detailDelegate)
        c_.detailDelegate->setHeadingDetection(headings);
    c_.listSelFP->show();
    c_.listSelFP->raise();
}

void TitlesPath::BotRequisitosClick()
{
    showDetail(DetailMode::Requirements, QString(), requirementLines(guidanceData().informa, o_.requirementCode),
               false);
}

void TitlesPath::BotPuestoClick() { showDetail(DetailMode::Jobs, it(199), jobLines(o_.descriptions(), s_.title), false); }

// The only detail with heading detection, so a module row starting with "-" gets the band.
void TitlesPath::botAsigClick()
{
    showDetail(DetailMode::Modules, it(312), moduleLines(o_.descriptions(), s_.title, true), true);
}

void TitlesPath::backToFamilies()
{
    for (QWidget *w : std::initializer_list<QWidget *>{c_.BotPuesto, c_.botRequisitos, c_.botAsig, c_.listSelFP})
        if (w)
            w->hide();
    // The lists were only hidden when the title was chosen, so their rows are still there and
    // nothing is read again.
    c_.ListPreFam->show();
    c_.ListTit->show();
    c_.Labeltitulo->show();
    // The rows shown are families, so the next click on ListPreFam must be read at that level.
    s_.level = TitlesLevel::Families;
    s_.detail = DetailMode::None;
}

} // namespace sendera
