#pragma once
// The professional-interest questionnaire: long statements answered yes or
// no, then the short statements of the professions they name over up to
// four pages, then the one that fits best; the result is the two activities
// that suit the student, their professions and the studies that lead there.

#include "look.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;
class QFrame;

namespace sendera {

// ---- Pure parts ------------------------------------------------------------------

// The main menu icon of long statement k (from 0); -1 beyond the fifteenth.
int longStatementIcon(int k);

// Degrees, higher and intermediate vocational titles by profession number
// (1..250), built from the title tables; numbers out of range are skipped.
struct StudyIndex {
    std::array<QList<int>, 251> degrees{}, higher{}, intermediate{};
};
void buildStudyIndex(StudyIndex &index);

// The profession codes of the chosen long statements (numbers from 1), each
// once, in order of first appearance.
QStringList collectedCodes(const QList<int> &chosenLong);
// The short statements of the professions of those codes, each once, never 0.
QList<int> stageTwoStatements(const QStringList &codes);

// The short statements dealt to the pages like cards: at most four pages,
// always at least one (an empty one when there is nothing to deal).
struct StageTwoPages {
    int pages = 1;
    int perPage = 4;
    QList<QList<int>> items; // items[page - 1]
};
StageTwoPages dealPages(const QList<int> &statements);

struct RankedActivity {
    int activity = 0; // line of "activida"
    double score = 0;
};
// Activities scored from the final list (short-statement numbers) with the
// item at `selectedPosition` (from 0, -1 none) marked best; those above 0,
// highest first, ties in file order.
QList<RankedActivity> rankActivities(const QList<int> &finalList, int selectedPosition);
// Professions whose first or second short statement is `statement`.
QList<int> professionsOfStatement(int statement);
// Professions whose code 1 or code 2 is the activity's code.
QList<int> professionsOfActivity(int activity);
// The studies of profession p, as ListTit shows them: per kind with entries
// a heading line of six blanks, the heading and ":", then the names.
QStringList studiesOfProfession(const StudyIndex &index, int p);

// ---- The screen ------------------------------------------------------------------

struct ProfeComponents {
    QListWidget *ListCues = nullptr;
    QFrame *PanelFrase = nullptr;
    QLabel *LabelFrase = nullptr;
    QLabel *LabelFrase0 = nullptr;
    QLabel *ImageIcono = nullptr;
    QPushButton *BotSi = nullptr;
    QPushButton *BotNo = nullptr;
    QPushButton *BotFraRet = nullptr;
    QPushButton *BotFraSig = nullptr;
    QFrame *PanelSelTit0 = nullptr;
    QLabel *LabelTit0 = nullptr;
    QListWidget *ListSel = nullptr;
    QFrame *PanelResul = nullptr;
    QLabel *LabelTitulo = nullptr;
    QLabel *LabelTit1 = nullptr;
    QLabel *Labeltit2 = nullptr;
    QLabel *LabelTit3 = nullptr;
    QLabel *LabelActi = nullptr;
    QLabel *LabelTitExpli = nullptr;
    QListWidget *ListResulAct = nullptr;
    QListWidget *ListResulProf = nullptr;
    QTextEdit *ListTit = nullptr;
    QListWidget *ListResProf = nullptr;
    QPushButton *BotAcabar = nullptr;
    QPushButton *BotImp = nullptr;
    QTimer *TimerFrase = nullptr;
    QTimer *TimerAyu = nullptr;
    QTimer *TimerAyu0 = nullptr;
};

// The answers, from the start operation to the results.
struct ProfeState {
    QList<bool> chosen; // chosen[k - 1] for long statement k
    int position = -2;
    StageTwoPages stage2;
    QList<QList<int>> pagePicks; // positions picked per page
    int currentPage = 0;
    QList<int> finalList;
    bool finalMode = false;
    QList<RankedActivity> ranking;
    QList<int> resultProfessions; // rows 2.. of ListResulProf
    bool browsingFrozen = false;
    int shownActivityRow = -1;
    int shownProfessionRow = -1;
};

class Tprofe : public ScreenWindow, public ProfeComponents {
    Q_OBJECT
public:
    explicit Tprofe(QWidget *parent = nullptr);

    const ProfeState &state() const { return state_; }
    const StudyIndex &studyIndex() const { return index_; }
    // The print lines of the results (without the title).
    struct PrintLine {
        QString text;
        bool heading = false;
    };
    QList<PrintLine> printLines() const;

public slots:
    void BotCuestioClick();
    void botSiClick();
    void BotNoClick();
    void ListCuesMouseUp(int row);
    void ListSelMouseUp(int row);
    void BotFraSigClick();
    void BotFraRetClick();
    // Hovering (or, frozen, clicking) row r (from 0) of a result list.
    void ListResulActMouseMove(int row);
    void ListResulProfMouseMove(int row);
    void ListResulActMouseUp(int row);
    void ListResulProfMouseUp(int row);
    void PanelResulMouseMove();
    void BotImpClick();
    void BotAcabarClick();
    void ListTitMouseDown();
    void TimerFraseTimer();
    void TimerAyuTimer();
    void TimerAyu0Timer();

protected:
    void buildComponents() override;
    void stopTimers() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(bool yes);
    void collapsePanel();
    int chosenCount() const;
    void buildStageTwo();
    void turnPage();
    void showPage(int page);
    QList<int> selectedRows(QListWidget *list) const;
    void showResults();
    void leave(bool fromMemo);
    void slideInTitle(int text);

    ProfeState state_;
    StudyIndex index_;
    QRect panelDesign_;
    int ayuTicks_ = 0;
};

} // namespace sendera
