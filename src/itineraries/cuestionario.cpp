/*
 * Scores the answers of the ESO questionnaire and turns them into lines of text. Each question
 * carries a weight class and a scale, which give the points of an answer and the most it can earn;
 * marks out of ten are the ratio of the two sums. quickResult judges the habit questions alone,
 * while fullResult also grades and ranks the itineraries and records where its parts begin. The
 * answers are indexed by question number from 1.
 */
#include "cuestionario.h"

#include "formconsejo.h"
#include "guidefiles.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <algorithm>

namespace sendera {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString itinerary(int n) { return guidanceData().itineraryTexts.text(n); }
// Cuts only the end of the text; spaces at its start are kept as part of the layout.
QString trimmedRight(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}
// Padded to four characters so that the points line up: 7.3 gives " 7.3" and 10 gives "10.0".
QString grade(double g) { return QString::asprintf("%4.1f", g); }
QString underscores() { return QString(56, QLatin1Char('_')); }

double points(const QList<int> &answers, int k)
{
    const EsoQuestion q = esoQuestion(k);
    // A question missing from the list counts as answer 1, which scores 0 in all weight classes.
    return answerPoints(answers.value(k, 1), q.weightClass, q.scale);
}

// Sums of a group's questions: all of them, or only those above `above`.
struct Sums {
    double sum = 0, max = 0;
};
// Both limits apply to question numbers: above = 0 leaves none out at the start, and above =
// habitQuestions drops the habit questions. Members beyond the last question are skipped. A group
// with nothing left returns a max of 0, so callers must guard their division.
Sums groupSums(const QList<int> &answers, int group, int above, int upTo)
{
    Sums s;
    const NumberList &m = guidanceData().groups.members(3, group);
    for (int j = 1; j <= m.size(); ++j) {
        const int k = m.at(j);
        if (k <= above || k > upTo || k > esoQuestionCount())
            continue;
        s.sum += points(answers, k);
        s.max += maxPoints(esoQuestion(k).weightClass);
    }
    return s;
}

// Itineraries 1-13 by grade, highest first; equal grades keep their order.
QList<int> ranking(const QList<double> &grades)
{
    // The grades are indexed by itinerary number, so the list needs at least esoItineraries + 1
    // entries; entry 0 is not used.
    QList<int> order;
    for (int g = 1; g <= esoItineraries; ++g)
        order << g;
    std::stable_sort(order.begin(), order.end(), [&grades](int a, int b) { return grades[a] > grades[b]; });
    return order;
}

// Cutting and padding to 45 makes each grade start in the same column of a fixed-width font.
QString listLine(int g, double value) { return itinerary(g).left(45).leftJustified(45) + grade(value); }

} // namespace

int maxPoints(int w)
{
    switch (w) {
    case 2: return 3;
    case 3: return 5;
    case 4: return 7;
    case 5: return 10;
    case 8: return 20;
    case 9: return 30;
    default: return 7;
    }
}

int optionCount(int scale)
{
    switch (scale) {
    case 2: return 2;
    case 3:
    case 4: return 4;
    case 5:
    case 6: return 5;
    default: return 1;
    }
}

// For scale 2 the second option earns the full points and the first earns none. Other scales use
// the table, where the best entry of a row equals maxPoints of its class: class 4 with answer 3
// gives 5 of 7.
int answerPoints(int answer, int w, int s)
{
    if (answer < 1 || answer > 5)
        return 0;
    if (s == 2)
        return answer == 2 && (w == 2 || w == 3 || w == 4 || w == 5 || w == 8 || w == 9) ? maxPoints(w) : 0;
    static constexpr int table[][5] = {
        {0, 1, 2, 3, 0},   // 2
        {0, 1, 3, 5, 0},   // 3
        {0, 2, 5, 7, 0},   // 4
        {0, 4, 7, 10, 0},  // 5
        {0, 5, 10, 15, 20}, // 8
        {0, 8, 16, 23, 30}, // 9
    };
    int row = -1;
    switch (w) {
    case 2: row = 0; break;
    case 3: row = 1; break;
    case 4: row = 2; break;
    case 5: row = 3; break;
    case 8: row = 4; break;
    case 9: row = 5; break;
    default: return 0;
    }
    return table[row][answer - 1];
}

// The labels of a scale are consecutive texts: scale 4 with answers 1 to 4 uses 132 to 135, and
// scale 5 starts at 127.
QString optionLabel(int answer, int scale)
{
    if (answer < 1 || answer > optionCount(scale))
        return {};
    switch (scale) {
    case 2: return it(139 + answer);
    case 3: return it(135 + answer);
    case 4: return it(131 + answer);
    case 5:
    case 6: return it(126 + answer);
    default: return {};
    }
}

QString optionMarks(int answer, int scale)
{
    static const char *const two[] = {"", "***"};
    static const char *const four[] = {"", "*", "**", "***"};
    // With five options, the second and the third share one mark.
    static const char *const five[] = {"", "*", "*", "**", "***"};
    if (answer < 1 || answer > optionCount(scale))
        return {};
    switch (scale) {
    case 2: return QString::fromLatin1(two[answer - 1]);
    case 3:
    case 4: return QString::fromLatin1(four[answer - 1]);
    case 5:
    case 6: return QString::fromLatin1(five[answer - 1]);
    default: return {};
    }
}

int esoQuestionCount() { return guidanceData().cuestion.count; }

// A line beginning with "43" has weight class 4 and scale 3, so it is worth up to 7 points and
// offers four options. A sign that is not a digit counts as 0.
EsoQuestion esoQuestion(int k)
{
    EsoQuestion q;
    const QString line = guidanceData().cuestion.text(k);
    if (line.size() >= 2) {
        q.weightClass = line.at(0).isDigit() ? line.at(0).digitValue() : 0;
        q.scale = line.at(1).isDigit() ? line.at(1).digitValue() : 0;
    }
    q.text = line.mid(2, 49);
    return q;
}

// Several itineraries share a path. Numbers 1 and 10 belong to two paths and name both, and an
// unknown number gives an empty label.
QString pathLabel(int g)
{
    switch (g) {
    case 1: return trimmedRight(itinerary(27)) + QStringLiteral(" o ") + itinerary(26);
    case 10: return trimmedRight(itinerary(24)) + QStringLiteral(" o ") + itinerary(23);
    case 2: return itinerary(22);
    case 3: return itinerary(26);
    case 4: return itinerary(27);
    case 5:
    case 6:
    case 7: return itinerary(24);
    case 8:
    case 9: return itinerary(23);
    case 11:
    case 12:
    case 13: return itinerary(25);
    default: return {};
    }
}

double habitMark(const QList<int> &answers)
{
    // The 0.01 prevents a division by zero when there are no questions. It costs almost nothing:
    // 100 of 100 points gives 9.999.
    double sum = 0, max = 0.01;
    for (int k = 1; k <= qMin(habitQuestions, esoQuestionCount()); ++k) {
        sum += points(answers, k);
        max += maxPoints(esoQuestion(k).weightClass);
    }
    return sum * 10 / max;
}

// secondChance is both read and written. A mark of 4.7 uses it up and gets the milder advice; the
// same mark on the next call falls through to the last branch.
QuickResult quickResult(const QList<int> &answers, bool &secondChance)
{
    QuickResult r;
    r.mark = habitMark(answers);
    for (int g = firstHabitArea; g <= lastHabitArea; ++g) {
        const Sums s = groupSums(answers, g, 0, habitQuestions);
        // An area without a habit question is not graded, so never weak.
        if (s.max > 0 && 10 * s.sum / s.max < 6)
            r.weak = true;
    }
    std::array<QString, 4> advice;
    QString closing;
    const double S = r.mark;
    if (S > 6) {
        advice = {it(142), it(143), QString(), QString()};
        closing = it(201);
    } else if (S >= 5) {
        advice = {it(144), r.weak ? it(145) : QString(), QString(), QString()};
        closing = it(201);
    } else if (S >= 4.4 && secondChance) {
        advice = {it(146), it(147), it(148), it(149)};
        r.usedSecondChance = true;
        secondChance = false;
    } else {
        advice = {it(150), it(151), QString(), QString()};
        closing = it(202);
    }
    r.passed = S >= 5;
    // Absent texts are added as empty lines, so the result has thirteen lines whichever branch was
    // taken.
    r.lines << blanks(7) + itinerary(21) << QString() << it(124) << advice[0] << advice[1] << advice[2] << advice[3]
            << QString() << QString() << QString() << QString()
            << (r.usedSecondChance ? QString() : blanks(3) + it(125)) << closing;
    return r;
}

FullResult fullResult(const QList<int> &answers)
{
    FullResult r;
    r.mark = habitMark(answers);
    const int all = esoQuestionCount();
    QList<double> gradeB(lastHabitArea + 2, 0.0);
    r.gradeA = QList<double>(lastHabitArea + 2, 0.0);
    for (int g = 1; g <= 20; ++g) {
        const Sums a = groupSums(answers, g, 0, all);
        // The A grades count all questions of a group, the B grades only those after the habit
        // questions, so the second ranking leaves habits out.
        const Sums b = groupSums(answers, g, habitQuestions, all);
        if (g <= lastHabitArea) {
            // The 0.05 makes a group without questions grade 0. With 20 of 20 points the grade is
            // 9.975, which is still printed as 10.0.
            r.gradeA[g] = 10 * a.sum / (0.05 + a.max);
            gradeB[g] = 10 * b.sum / (0.05 + b.max);
        }
    }
    r.orderA = ranking(r.gradeA);
    r.orderB = ranking(gradeB);
    const int topA = r.orderA.first(), topB = r.orderB.first();
    r.first = pathLabel(topA);
    const QString labelB = pathLabel(topB);
    // A second suggestion appears only if it adds something. Itineraries 1 and 10 already name two
    // paths, and a label contained in the other repeats it: tops 5 and 7 both give text 24, so
    // there is no second.
    if (topA != 1 && topA != 10 && !r.first.contains(labelB) && !labelB.contains(r.first)) {
        r.second = it(123) + QLatin1Char(' ') + labelB;
        r.secondItinerary = topB;
    }
    QStringList &l = r.lines;
    l << blanks(7) + itinerary(21) << QString() << it(124);
    if (r.mark < 5)
        l << it(146) << it(147);
    else
        l << it(142) << it(143);
    l << it(152) + QLatin1Char(' ') + grade(r.mark) << underscores() << QString() << it(153);
    // Each of these indices is the size just before its block is added, so it points at the first
    // line of that block; keep it next to the append.
    r.firstSuggestionLine = int(l.size());
    l << blanks(6) + r.first << blanks(6) + r.second << underscores() << QString() << blanks(8) + itinerary(30)
      << trimmedRight(itinerary(33)) + blanks(9) + trimmedRight(itinerary(32)) << blanks(2) + it(240);
    r.firstListALine = int(l.size());
    for (int i = 0; i < 6; ++i)
        l << listLine(r.orderA[i], r.gradeA[r.orderA[i]]);
    l << QString() << blanks(2) + it(394);
    r.firstListBLine = int(l.size());
    for (int i = 0; i < 2; ++i)
        l << listLine(r.orderB[i], gradeB[r.orderB[i]]);
    l << underscores() << QString() << itinerary(34) << QString();
    static constexpr int adviceFirst[] = {35, 37, 40, 42, 44, 46};
    static constexpr int adviceLast[] = {36, 39, 41, 43, 45, 47};
    // Each area owns a run of advice texts: the first has 35 and 36, the second 37 to 39. The
    // tables hold six entries, one for each area from firstHabitArea on.
    for (int g = firstHabitArea; g <= lastHabitArea; ++g) {
        if (r.gradeA[g] >= 6)
            continue;
        r.weakAreas << g;
        for (int n = adviceFirst[g - firstHabitArea]; n <= adviceLast[g - firstHabitArea]; ++n)
            l << itinerary(n);
    }
    if (r.weakAreas.isEmpty())
        l << itinerary(48) << itinerary(49);
    l << QString() << itinerary(50) << QString() << itinerary(51) << itinerary(52);
    return r;
}

// Itineraries 11 and 12 have no list of higher titles and 13 has none of degrees, so those
// headings are left out with their lists.
QStringList esoItineraryStudies(int g)
{
    QStringList l;
    l << blanks(3) + itinerary(g);
    if (g != 11 && g != 12) {
        l << QString() << QStringLiteral("- ") + it(80);
        for (int t : itineraryHigherTitles(g))
            l << vocationalData().fp.lines.text(t).left(60);
    }
    if (g != 13) {
        l << QString() << QStringLiteral("- ") + it(84) + QLatin1Char(' ') + it(46);
        for (int t : itineraryDegrees(g))
            l << universityData().carreran.text(t).trimmed();
    }
    if (g == 11)
        l << it(386) << QString() << it(387) << it(388) << it(389);
    return l;
}

EsoQuestionnaireState &esoQuestionnaireState()
{
    // Created on the first call and shared by all callers, who receive a reference to the same
    // object.
    static EsoQuestionnaireState state;
    return state;
}

// Assigns fresh values to the existing object, so references taken earlier stay valid and see the
// reset.
void resetEsoQuestionnaireState() { esoQuestionnaireState() = EsoQuestionnaireState(); }

} // namespace sendera
