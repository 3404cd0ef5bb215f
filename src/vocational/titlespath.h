#pragma once
// The titles path the vocational screens share: their three-button menu
// leads to nine groups of professional families, a group to its families, a
// family to its titles, and a title to its access requirements, jobs and
// modules. What differs between the screens (which lines of "familias",
// which title file and description blocks, which group gathers the "other"
// families) is in TitlesPathOptions; the widgets it drives are the screen's
// own, given in TitlesPathComponents.

#include "printing.h"
#include "vocfiles.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <array>

class QAbstractButton;
class QLabel;
class QListWidget;

namespace sendera {

constexpr int familyGroupCount = 9;

struct TitlesPathOptions {
    // The first of the nine group lines of "familias".
    int firstGroupLine = 30;
    // The group that also lists the families from the marker entry on.
    int otherFamiliesGroup = 6;
    // The code of the requirement lines of "informa"; 0: the screen gives
    // its requirements itself.
    int requirementCode = 17;
    // Point size of the caption over a family's titles.
    int familyCaptionSize = 12;
    // Text of the print heading's level, in brackets after the title.
    int levelText = 113;
    // The higher level's titles ("fp") and modules ("asignafp").
    bool higherLevel = false;

    const TitleFile &titles() const;
    const Groups25 &descriptions() const;

    static TitlesPathOptions intermediate();
    static TitlesPathOptions higher();
};

struct FamilyGroup {
    QString name;
    std::array<int, 3> family{}; // family positions, 0 for none
};

// One row of the family list: its text and the family it opens (0: the
// row that goes back to the groups).
struct FamilyItem {
    QString text;
    int family = 0;
};

// ---- Pure operations ---------------------------------------------------------

// The nine groups from `firstLine` of "familias": columns 1-6 three
// two-digit family numbers, from column 7 the name. A number that does not
// read as one, or names no family of `titles`, is no family.
std::array<FamilyGroup, familyGroupCount + 1> readFamilyGroups(const Table60 &familias, int firstLine,
                                                               const TitleFile &titles);

// The family list of group g: the back row (`backText`), the group's
// families, and for the "other families" group every family from the
// marker entry on, without its bar. Each row records the family it shows.
QList<FamilyItem> familyList(const FamilyGroup &group, int g, const TitlesPathOptions &o, const TitleFile &titles,
                             const QString &backText);

// The title lines of family position f, in file order; none for a family
// out of the list.
QList<int> titlesOfFamily(const TitleFile &titles, int f);

// Columns 3-60 of the "informa" lines with `code`, in file order.
QStringList requirementLines(const Table60 &informa, int code);
// Lines 1-5 of title t's block.
QStringList jobLines(const Groups25 &blocks, int t);
// Lines 6-25 of title t's block; on screen an empty row goes before line
// 7 when line 7 is not blank.
QStringList moduleLines(const Groups25 &blocks, int t, bool onScreen);

// The 30 x 30 icons of the lists: group rows 0-8; family rows by family.
int groupIcon(int row);
// The icon of family `family` on row `row` (row 0 the back row); a family
// without its own icon keeps `previous`.
int familyIcon(int row, int family, int previous);

// The title's own part of its print: the requirements, jobs and modules
// sections with their bold headings, then the line before the centres.
// Returns the number of bold lines.
int appendTitleDetails(PrintBuffer &buffer, const TitlesPathOptions &o, int title);

// ---- The widgets ---------------------------------------------------------------

// A list row drawn as its icon (a role of the item) and its text at the
// given offsets.
class IconRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    IconRowDelegate(int textLeft, int textTop, int rowHeight, QObject *parent);
    static constexpr int iconRole = Qt::UserRole + 1;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int textLeft_, textTop_, rowHeight_;
};

// `listSelFP`: with heading detection, the row starting with "-" is drawn
// on the heading band and the rows after it that do not start with a blank
// get the title icon.
class DetailListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DetailListDelegate(QObject *parent);
    void setHeadingDetection(bool on) { headings_ = on; }
    bool headingDetection() const { return headings_; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool headings_ = false;
};

enum class TitlesLevel { Groups, Families };
enum class DetailMode { None, Requirements, Jobs, Modules };

struct TitlesPathState {
    TitlesLevel level = TitlesLevel::Groups;
    int group = 0;        // 1..9
    QList<FamilyItem> families;
    int familyRow = 0;
    QList<int> titles;    // of the chosen family, by row of ListTit
    int title = 0;        // a line of the title file
    DetailMode detail = DetailMode::None;
    int preselectedTitle = 0;
    bool usePreselected = false;
};

struct TitlesPathComponents {
    QListWidget *ListPreFam = nullptr;
    QListWidget *ListTit = nullptr;
    QLabel *Labeltitulo = nullptr;
    QListWidget *listSelFP = nullptr;
    DetailListDelegate *detailDelegate = nullptr;
    QLabel *PanelSelTit = nullptr;
    QLabel *PanelCarSel = nullptr;
    QAbstractButton *botRequisitos = nullptr;
    QAbstractButton *BotPuesto = nullptr;
    QAbstractButton *botAsig = nullptr;
};

class TitlesPath : public QObject {
    Q_OBJECT
public:
    TitlesPath(const TitlesPathComponents &components, const TitlesPathOptions &options, QObject *parent = nullptr);

    const TitlesPathOptions &options() const { return o_; }
    TitlesPathState &state() { return s_; }
    const TitlesPathState &state() const { return s_; }
    const std::array<FamilyGroup, familyGroupCount + 1> &groups() const { return groups_; }
    void readGroups();

    // The nine groups in ListPreFam.
    void showGroups();
    // A mouse-up on ListPreFam at `row` (-1: none).
    void ListPreFamMouseUp(int row);
    // A mouse-up on ListTit at `row`; true when a title was chosen (-1 or a
    // row without a title chooses nothing unless a title is preselected).
    bool ListTitMouseUp(int row);
    // The chosen title's line, trailing blanks removed.
    QString titleText() const;

    void BotRequisitosClick();
    void BotPuestoClick();
    void botAsigClick();

    // Back from a chosen title: the family list and its titles again.
    void backToFamilies();

signals:
    void titleChosen(int title);

private:
    void showDetail(DetailMode mode, const QString &caption, const QStringList &items, bool headings);
    void showFamilyList();

    TitlesPathComponents c_;
    TitlesPathOptions o_;
    TitlesPathState s_;
    std::array<FamilyGroup, familyGroupCount + 1> groups_{};
};

} // namespace sendera
