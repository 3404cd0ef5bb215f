#pragma once
// The advice screen: the student ticks qualities and interests; twelve study
// itineraries are scored by how many of theirs were ticked, then by the
// average of both; an itinerary's degrees and higher vocational titles are a
// double click away. The results print or save as a text file.

#include "look.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;

namespace sendera {

class MenuButton;
class ShadowLabel;
struct NumberList;

constexpr int adviceItineraries = 12;
constexpr int adviceNameWidth = 55;

// ---- Pure parts ------------------------------------------------------------------

using ItineraryScores = std::array<double, adviceItineraries + 1>; // [g], g from 1

// (0.01 + ticked members) x 10 / members; 0 for an itinerary without members.
// `ticked[k - 1]` is the tick of number k.
double itineraryScore(const NumberList &members, const QList<bool> &ticked);
// The scores of itineraries 1..12 from one "datgrub" record.
ItineraryScores scoreItineraries(int record, const QList<bool> &ticked);
// The average of the two lists' scores.
ItineraryScores averageScores(const ItineraryScores &qualities, const ItineraryScores &interests);
// Itinerary numbers best first; equal scores keep itinerary order.
QList<int> rankItineraries(const ItineraryScores &scores);
// The itinerary's name padded and cut to 55 characters, then the score with
// one decimal in 4 characters.
QString resultLine(int itinerary, double score);
// The result lines in ranking order.
QStringList rankedLines(const ItineraryScores &scores);
// Inverts quality p's tick (from 0) with the level rules of the graded
// qualities: 1 also ticks 0; 2 ticks 0 and 1; 4 ticks 3; 5 ticks 3 and 4.
void tickQuality(QList<bool> &ticks, int p);
// The degrees and the higher vocational titles of itinerary g.
QList<int> itineraryDegrees(int g);
QList<int> itineraryHigherTitles(int g);
// A result line for the printout's 65-byte lines: the itinerary's name is
// cut so that the score at its end stays whole.
QString printableScoreLine(const QString &line);
// ListCarreras: the name, the degrees, the higher vocational titles (and,
// for itinerary 11, the higher artistic studies before them).
QStringList itineraryDetails(int g);

// ---- The screen ------------------------------------------------------------------

struct FormConComponents {
    QFrame *PanelMenuCon = nullptr;
    MenuButton *Menucua = nullptr;
    MenuButton *MenuGus = nullptr;
    MenuButton *MenuMedia = nullptr;
    MenuButton *MenuRetroCon = nullptr;
    QFrame *PanelListCon = nullptr;
    QListWidget *ListCua = nullptr;
    QListWidget *Listint = nullptr;
    QTableWidget *ListResul = nullptr;
    QLabel *PanelResCon = nullptr;
    QListWidget *ListCarreras = nullptr;
    QPushButton *VerResul = nullptr;
    QPushButton *revisa = nullptr;
    QPushButton *acabarCua = nullptr;
    QPushButton *ImpResul = nullptr;
    QPushButton *grabar = nullptr;
    QFrame *payuda = nullptr;
    std::array<QLabel *, 8> LabelAyu{};
    QLabel *chica = nullptr;
    QTimer *TimerAyuda = nullptr;
    QLabel *LabelAviso = nullptr;
    ShadowLabel *labelCentro = nullptr;
};

enum class AdviceMode { Qualities, Interests };

struct AdviceState {
    AdviceMode mode = AdviceMode::Qualities;
    bool qualitiesFilled = false;
    bool interestsFilled = false;
    QList<bool> chosenQualities;
    QList<bool> chosenInterests;
    ItineraryScores qualityScores{};
    ItineraryScores interestScores{};
    QList<int> ranking; // of the grid shown
    QStringList qualityLines, interestLines, averageLines; // in ranking order
    int helpTopic = 0;
    QStringList helpLines;
    int helpShown = 0;
};

class TFormCon : public ScreenWindow, public FormConComponents {
    Q_OBJECT
public:
    explicit TFormCon(QWidget *parent = nullptr);

    AdviceState &state() { return state_; }
    // The summary (line 0 its title) and the details of the three best
    // itineraries (line 0 its title); headings are the lines listed.
    struct Document {
        QStringList lines;
        QList<int> headings;
        QList<int> scoreLines; // end with a score the printout must keep
    };
    Document summaryDocument() const;
    Document detailsDocument() const;

public slots:
    void FormShow();
    void MenucuaClick();
    void MenuGusClick();
    void VerResulClick();
    void MenuMediaClick();
    void revisaClick();
    void acabarCuaClick();
    void ListResulClick(int row);
    void ListCarrerasClick();
    void ListResulMouseMove(int y);
    void ListCuaMouseUp(int row);
    void ListCuaKeyPress();
    void ListintMouseUp(int row);
    void ImpResulClick();
    void grabarClick();
    void MenuRetroConClick();
    void TimerAyudaTimer();

protected:
    void buildComponents() override;
    void stopTimers() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openList(AdviceMode mode);
    void showGrid(const ItineraryScores &scores);
    void showHelp(int topic);
    void markPressed(MenuButton *b);
    QListWidget *currentList() const;
    void showTicks(QListWidget *list, const QList<bool> &ticks);

    AdviceState state_;
};

} // namespace sendera
