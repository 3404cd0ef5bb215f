#pragma once
// The questionnaire for ESO students, a mode of the itineraries screen: the
// answers to the "cuestion" questions, their points by weight class, the
// study-habit mark, the fit with the 13 itineraries and the advice lines of
// the results. The scoring is pure; the screen's handlers are TForm2's
// (cuestionario.cpp).

#include "guidefiles.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sendera {

constexpr int esoItineraries = 13;   // groups 1-13 of "datgrub" record 3
constexpr int firstHabitArea = 14;   // groups 14-19: the study-habit areas
constexpr int lastHabitArea = 19;

// Most points a question of weight class w can give.
int maxPoints(int weightClass);
// Options of answer scale s (1 where the answer never changes).
int optionCount(int scale);
// Points of `answer` (1 = the first option) for a question of weight class w
// and answer scale s.
int answerPoints(int answer, int weightClass, int scale);
// The label and the marks shown for `answer` on scale s.
QString optionLabel(int answer, int scale);
QString optionMarks(int answer, int scale);

struct EsoQuestion {
    int weightClass = 0;
    int scale = 0;
    QString text;
};
// Question k (1-based) of the loaded table.
EsoQuestion esoQuestion(int k);
int esoQuestionCount();

// The path label of itinerary g for the suggestions.
QString pathLabel(int g);

// The mark of study habits from 0 to 10 (questions 1-35).
double habitMark(const QList<int> &answers);

struct QuickResult {
    double mark = 0;
    bool weak = false;
    bool passed = false;        // part one passed: mark of at least 5
    bool usedSecondChance = false;
    QStringList lines;
};
// answers[k] for question k (answers[0] unused). `secondChance` is cleared
// when the second-chance advice is given.
QuickResult quickResult(const QList<int> &answers, bool &secondChance);

struct FullResult {
    double mark = 0;
    QList<int> orderA, orderB;  // itineraries by grade, highest first
    QList<double> gradeA;       // by group, 0-20 (0 unused)
    QString first, second;      // the suggested paths
    int secondItinerary = 0;    // 0 without a second suggestion
    QList<int> weakAreas;       // groups 14-19 graded below 6
    QStringList lines;
    int firstSuggestionLine = -1;
    int firstListALine = -1;    // the six lines of list A follow
    int firstListBLine = -1;
};
FullResult fullResult(const QList<int> &answers);

// The lines of itinerary g's degrees and higher vocational titles.
QStringList esoItineraryStudies(int g);

// The questionnaire's process-wide state.
struct EsoQuestionnaireState {
    QList<int> answers;          // answers[k] for question k, 1 at the start
    bool quickMode = false;
    bool partOnePassed = false;
    bool gridFilled = false;
    bool closedBefore = false;
    bool resultsShown = false;
    bool secondChance = true;
    int shown = 0;               // questions shown in the grid
    FullResult full;             // the last full results
};
EsoQuestionnaireState &esoQuestionnaireState();
void resetEsoQuestionnaireState();

} // namespace sendera
