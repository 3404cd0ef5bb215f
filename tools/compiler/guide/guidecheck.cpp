// Validates the guidance files of a built data folder: capacities, the line
// structure the screens rely on, and every number that points into another
// line (activity codes, statement numbers, the members of "datgrub").

#include "guide.h"

#include "guidefiles.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace senderac {

namespace {

struct Files {
    Validate &v;
    QString language;
    QString path(const char *name) const { return QStringLiteral("%1/%2").arg(language, QLatin1String(name)); }
    // Lines converted to UTF-8; ok false when the file is missing (already reported).
    QList<QByteArray> lines(const char *name, bool *ok) const { return v.readLines(path(name), ok); }
    void problem(const char *name, int line, const QString &m) const { v.problem(path(name), line, m); }
};

int chars(const QByteArray &utf8) { return sendera::utf8Length(utf8); }

void checkLineCount(const Files &f, const char *name, int count, int min, int max)
{
    if (count < min)
        f.problem(name, 0, QStringLiteral("%1 lines; at least %2 needed").arg(count).arg(min));
    if (count > max)
        f.problem(name, max + 1, QStringLiteral("more lines than the table holds (%1)").arg(max));
}

void checkItineraries(const Files &f)
{
    bool ok = false;
    const QList<QByteArray> lines = f.lines("itinerar", &ok);
    if (!ok)
        return;
    checkLineCount(f, "itinerar", int(lines.size()), 52, 1100);
    QHash<QByteArray, int> prefixes;
    for (int i = 1; i <= lines.size(); ++i) {
        const QByteArray &l = lines[i - 1];
        if (chars(l) > 54)
            f.problem("itinerar", i, QStringLiteral("%1 characters; the itineraries screen keeps 54").arg(chars(l)));
        const bool shown = i <= 13 || (i >= 21 && i <= 27) || i == 30 || i == 32 || i == 33 || i >= 34;
        if (shown && i <= 52 && sendera::isBlank(l))
            f.problem("itinerar", i, QStringLiteral("a line the results show is empty"));
        if (i <= 13 && chars(sendera::rightTrim(l)) > 45)
            f.problem("itinerar", i, QStringLiteral("the ESO results show only the first 45 characters"));
        if (i <= 13) {
            const QByteArray prefix = sendera::utf8Left(sendera::padChars(l, 60), 20);
            if (prefixes.contains(prefix))
                f.problem("itinerar", i,
                          QStringLiteral("the same first 20 characters as itinerary %1").arg(prefixes.value(prefix)));
            prefixes.insert(prefix, i);
        }
    }
}

// The activity codes of "activida", in order; empty when the file is missing.
QStringList checkActivities(const Files &f)
{
    bool ok = false;
    const QByteArray bytes = f.v.read(f.path("activida"), &ok);
    if (!ok)
        return {};
    const QByteArrayList raw = sendera::splitLines(bytes);
    auto table = std::make_unique<sendera::ActivityTable>();
    sendera::fillActivities(bytes, *table);
    checkLineCount(f, "activida", table->count, 24, 1100);
    QStringList codes;
    for (int i = 1; i <= table->count; ++i) {
        const QString code = table->item[size_t(i)].code.str();
        if (code.trimmed().size() != 4)
            f.problem("activida", i, QStringLiteral("the code is not four characters"));
        if (codes.contains(code))
            f.problem("activida", i, QStringLiteral("code %1 used twice").arg(code));
        if (raw[i - 1].size() > 60)
            f.problem("activida", i, QStringLiteral("%1 bytes; the degrees screen keeps 60").arg(raw[i - 1].size()));
        codes << code;
    }
    return codes;
}

struct Statements {
    bool present = false;
    int count = 0;
};

Statements checkShortStatements(const Files &f, const QStringList &activities, sendera::ShortStatementTable &t)
{
    bool ok = false;
    const QByteArray bytes = f.v.read(f.path("fracortas"), &ok);
    if (!ok)
        return {};
    sendera::fillShortStatements(bytes, t);
    checkLineCount(f, "fracortas", t.count, 1, 999);
    for (int i = 1; i <= t.count; ++i) {
        const sendera::ShortStatement &s = t.item[size_t(i)];
        if (!activities.contains(s.codeA.str()))
            f.problem("fracortas", i, QStringLiteral("code A \"%1\" is not an activity").arg(s.codeA.str()));
        if (!sendera::isBlank(s.codeB.bytes()) && !activities.contains(s.codeB.str()))
            f.problem("fracortas", i, QStringLiteral("code B \"%1\" is not an activity").arg(s.codeB.str()));
        if (sendera::isBlank(s.text.bytes()))
            f.problem("fracortas", i, QStringLiteral("the statement is empty"));
    }
    return {true, t.count};
}

void checkProfessions(const Files &f, const QStringList &activities, const Statements &statements,
                      sendera::ProfessionTable &t)
{
    bool ok = false;
    const QByteArray bytes = f.v.read(f.path("profesio"), &ok);
    if (!ok)
        return;
    const QByteArrayList raw = sendera::splitLines(bytes);
    checkLineCount(f, "profesio", int(raw.size()), 1, sendera::maxProfessions);
    sendera::fillProfessions(bytes, t, sendera::ProfessionReading::Questionnaire);
    for (int i = 1; i <= t.count; ++i) {
        const sendera::Profession &p = t.item[size_t(i)];
        if (!activities.contains(p.code1.str()))
            f.problem("profesio", i, QStringLiteral("code 1 \"%1\" is not an activity").arg(p.code1.str()));
        if (!sendera::isBlank(p.code2.bytes()) && !activities.contains(p.code2.str()))
            f.problem("profesio", i, QStringLiteral("code 2 \"%1\" is not an activity").arg(p.code2.str()));
        if (sendera::isBlank(p.name.bytes()))
            f.problem("profesio", i, QStringLiteral("the name is empty"));
        // Columns 51-56 hold the statement numbers: digits and blanks only.
        const QByteArray tail = sendera::utf8Mid(sendera::latin1ToUtf8(raw[i - 1]), 51);
        for (char c : tail)
            if (c != ' ' && (c < '0' || c > '9')) {
                f.problem("profesio", i, QStringLiteral("the name runs past column 50"));
                break;
            }
        for (int s : {p.statement1, p.statement2})
            if (statements.present && s > statements.count)
                f.problem("profesio", i, QStringLiteral("statement %1 is not a line of fracortas").arg(s));
    }
}

// Every choice of one to three long statements must collect at most 44
// short statements: the four pages of stage 2 hold 11 each.
void checkLongStatements(const Files &f, const QStringList &activities, const sendera::ProfessionTable &professions,
                         bool professionsPresent)
{
    bool ok = false;
    const QByteArray bytes = f.v.read(f.path("fralargas"), &ok);
    if (!ok)
        return;
    auto t = std::make_unique<sendera::LongStatementTable>();
    sendera::fillLongStatements(bytes, *t);
    checkLineCount(f, "fralargas", t->count, 1, 15); // icons exist for fifteen
    for (int i = 1; i <= t->count; ++i) {
        int codes = 0;
        for (int k = 1; k <= 4; ++k) {
            const QString c = t->item[size_t(i)].code(k);
            if (c.isEmpty())
                continue;
            ++codes;
            if (!activities.contains(c))
                f.problem("fralargas", i, QStringLiteral("code \"%1\" is not an activity").arg(c));
        }
        if (codes == 0)
            f.problem("fralargas", i, QStringLiteral("no activity code"));
    }
    if (!professionsPresent)
        return;
    const auto collected = [&](const QList<int> &chosen) {
        QSet<QString> codes;
        for (int i : chosen)
            for (int k = 1; k <= 4; ++k)
                if (!t->item[size_t(i)].code(k).isEmpty())
                    codes.insert(t->item[size_t(i)].code(k));
        QSet<int> numbers;
        for (int p = 1; p <= professions.count; ++p) {
            const sendera::Profession &pr = professions.item[size_t(p)];
            if (codes.contains(pr.code1.str()) || codes.contains(pr.code2.str()))
                for (int s : {pr.statement1, pr.statement2})
                    if (s > 0)
                        numbers.insert(s);
        }
        return int(numbers.size());
    };
    const int n = t->count;
    QList<QList<int>> choices;
    for (int a = 1; a <= n; ++a) {
        choices.append(QList<int>{a});
        for (int b = a + 1; b <= n; ++b) {
            choices.append(QList<int>{a, b});
            for (int c = b + 1; c <= n; ++c)
                choices.append(QList<int>{a, b, c});
        }
    }
    for (const QList<int> &chosen : choices) {
        const int count = collected(chosen);
        if (count > 44) {
            QStringList which;
            for (int i : chosen)
                which << QString::number(i);
            f.problem("fralargas", chosen[0],
                      QStringLiteral("statements %1 collect %2 short statements; the pages hold 44")
                          .arg(which.join(QStringLiteral(", ")))
                          .arg(count));
        }
    }
}

int checkPlainList(const Files &f, const char *name, int max, int width)
{
    bool ok = false;
    const QList<QByteArray> lines = f.lines(name, &ok);
    if (!ok)
        return -1;
    checkLineCount(f, name, int(lines.size()), 1, max);
    for (int i = 1; i <= lines.size(); ++i) {
        if (chars(lines[i - 1]) > width)
            f.problem(name, i, QStringLiteral("%1 characters; the table keeps %2").arg(chars(lines[i - 1])).arg(width));
        if (lines[i - 1].size() > 60)
            f.problem(name, i, QStringLiteral("%1 bytes; the slot holds 60").arg(lines[i - 1].size()));
        if (sendera::isBlank(lines[i - 1]))
            f.problem(name, i, QStringLiteral("empty line"));
    }
    return int(lines.size());
}

int checkEsoQuestions(const Files &f)
{
    bool ok = false;
    const QList<QByteArray> lines = f.lines("cuestion", &ok);
    if (!ok)
        return -1;
    checkLineCount(f, "cuestion", int(lines.size()), sendera::habitQuestions + 1, 255);
    for (int i = 1; i <= lines.size(); ++i) {
        const QByteArray &l = lines[i - 1];
        const char w = l.size() > 0 ? l[0] : ' ', s = l.size() > 1 ? l[1] : ' ';
        if (!QByteArray("234589").contains(w))
            f.problem("cuestion", i, QStringLiteral("weight class '%1' scores nothing").arg(QLatin1Char(w)));
        if (s < '2' || s > '6')
            f.problem("cuestion", i, QStringLiteral("answer scale '%1' cannot be answered").arg(QLatin1Char(s)));
        if (chars(l) > 50)
            f.problem("cuestion", i, QStringLiteral("%1 characters; the table keeps 50").arg(chars(l)));
    }
    return int(lines.size());
}

void checkIntermediateQuestionnaire(const Files &f)
{
    bool ok = false;
    const QList<QByteArray> lines = f.lines("cuesgm", &ok);
    if (!ok)
        return;
    checkLineCount(f, "cuesgm", int(lines.size()), sendera::cuesgmStatementLines + 1, 1100);
    for (int i = 1; i <= lines.size(); ++i) {
        const QByteArray &l = lines[i - 1];
        if (chars(l) > 75)
            f.problem("cuesgm", i, QStringLiteral("%1 characters; the table keeps 75").arg(chars(l)));
        if (i <= sendera::cuesgmStatementLines)
            continue;
        if (l.size() < 3 || l[0] < '0' || l[0] > '9' || (l[1] != ' ' && (l[1] < '0' || l[1] > '9')))
            f.problem("cuesgm", i, QStringLiteral("an item starts with two statement codes (digits)"));
    }
}

void checkGroups(const Files &f, int qualities, int interests, int questions)
{
    bool ok = false;
    const QByteArray bytes = f.v.read(QStringLiteral("datgrub"), &ok);
    if (!ok)
        return;
    const QString file = QStringLiteral("datgrub");
    if (bytes.size() != sendera::datgrubSize) {
        f.v.problem(file, 0, QStringLiteral("%1 bytes; exactly three records (3060 bytes) expected").arg(bytes.size()));
        if (bytes.size() < sendera::datgrubSize)
            return;
    }
    for (int r = 1; r <= 3; ++r)
        for (int g = 1; g <= sendera::datgrubGroups; ++g) {
            const int len = static_cast<unsigned char>(bytes[(r - 1) * sendera::datgrubRecordSize + (g - 1) * 51]);
            if (len > sendera::datgrubEntries)
                f.v.problem(file, r, QStringLiteral("group %1: length %2 above 50").arg(g).arg(len));
        }
    sendera::ItineraryGroups groups;
    sendera::fillItineraryGroups(bytes, groups);
    const char *names[] = {"", "cualidad", "interes", "cuestion"};
    const int counts[] = {0, qualities, interests, questions};
    for (int r = 1; r <= 3; ++r) {
        for (int g = 1; g <= sendera::datgrubGroups; ++g) {
            const sendera::NumberList &m = groups.members(r, g);
            for (int j = 1; j <= m.size(); ++j)
                if (m.at(j) == 0 || (counts[r] >= 0 && m.at(j) > counts[r]))
                    f.v.problem(file, r, QStringLiteral("group %1: %2 is not a line of %3").arg(g).arg(m.at(j)).arg(QLatin1String(names[r])));
        }
        // The advice score divides by the group's length.
        if (r <= 2)
            for (int g = 1; g <= sendera::degreesItineraryCount; ++g)
                if (groups.members(r, g).size() == 0)
                    f.v.problem(file, r, QStringLiteral("group %1 has no %2 lines").arg(g).arg(QLatin1String(names[r])));
    }
    for (int g = 1; g <= 19; ++g) {
        const sendera::NumberList &m = groups.members(sendera::QuestionGroups, g);
        bool early = false, late = false;
        for (int j = 1; j <= m.size(); ++j)
            (m.at(j) <= sendera::habitQuestions ? early : late) = true;
        if (g <= 13 && !late)
            f.v.problem(file, 3, QStringLiteral("itinerary group %1 has no question above 35").arg(g));
        if (g >= 14 && !early)
            f.v.problem(file, 3, QStringLiteral("study-habit group %1 has no question among the first 35").arg(g));
    }
}

// Code lines: every code a screen lists has at least one line.
void checkCodes(const Files &f, const char *name, const QList<QByteArray> &lines, int from, const QList<int> &needed,
                int maxBytes, int minimumLines = 1)
{
    QHash<int, int> present;
    for (int i = from; i <= lines.size(); ++i) {
        const int code = sendera::lineCode(lines[i - 1]);
        if (code < 0)
            f.problem(name, i, QStringLiteral("the line does not start with a two-digit code"));
        ++present[code];
        if (lines[i - 1].size() > maxBytes)
            f.problem(name, i, QStringLiteral("%1 bytes; the slot holds %2").arg(lines[i - 1].size()).arg(maxBytes));
    }
    for (int code : needed) {
        if (!present.contains(code))
            f.problem(name, 0, QStringLiteral("no line with code %1").arg(code));
        else if (present.value(code) < minimumLines)
            f.problem(name, 0, QStringLiteral("%1 lines with code %2; a list needs at least %3")
                                   .arg(present.value(code)).arg(code).arg(minimumLines));
    }
}

void checkInformation(const Files &f)
{
    bool ok = false;
    QList<QByteArray> lines = f.lines("informa", &ok);
    if (ok) {
        checkLineCount(f, "informa", int(lines.size()), 1, 1100);
        QList<int> needed = informationCodesListed();
        needed.removeAll(20); // shared by every 2x list, never needed alone
        // Each list a diagram button opens: a heading and a few lines.
        checkCodes(f, "informa", lines, 1, needed, 60, 5);
    }
    lines = f.lines("informa_l", &ok);
    if (ok) {
        checkLineCount(f, "informa_l", int(lines.size()), 54, 599);
        // Lines 1-54 are taken by position: none may look like a code line.
        for (int i = 1; i <= qMin(54, int(lines.size())); ++i) {
            if (lomceCodesRead().contains(sendera::lineCode(lines[i - 1])))
                f.problem("informa_l", i, QStringLiteral("a numbered line starts with a code that is read"));
            if (lines[i - 1].size() > 60)
                f.problem("informa_l", i, QStringLiteral("%1 bytes; the slot holds 60").arg(lines[i - 1].size()));
        }
        checkCodes(f, "informa_l", lines, 55, lomceCodesRead(), 60);
    }
    lines = f.lines("materias_l", &ok);
    if (ok) {
        checkLineCount(f, "materias_l", int(lines.size()), 1, 599);
        checkCodes(f, "materias_l", lines, 1, lomceSubjectCodesRead(), 60);
    }
    lines = f.lines("materias", &ok);
    if (ok) {
        checkLineCount(f, "materias", int(lines.size()), 1, 1100);
        checkCodes(f, "materias", lines, 1, subjectPairsSelected(), 60, 2);
    }
}

void validateLanguage(Validate &v, const QString &language)
{
    const Files f{v, language};
    checkItineraries(f);
    const QStringList activities = checkActivities(f);
    auto shortStatements = std::make_unique<sendera::ShortStatementTable>();
    const Statements statements = checkShortStatements(f, activities, *shortStatements);
    auto professions = std::make_unique<sendera::ProfessionTable>();
    checkProfessions(f, activities, statements, *professions);
    checkLongStatements(f, activities, *professions, professions->count > 0);
    const int qualities = checkPlainList(f, "cualidad", 255, 60);
    const int interests = checkPlainList(f, "interes", 255, 60);
    const int questions = checkEsoQuestions(f);
    checkIntermediateQuestionnaire(f);
    checkInformation(f);
    if (language == QLatin1String("cas"))
        checkGroups(f, qualities, interests, questions);
}

// The common files point at lines of the language files by number, so a
// translation keeps every line where Castilian has it, with the same codes.
void checkAlignment(Validate &v, const QString &language)
{
    struct Aligned {
        const char *name;
        int keyChars; // leading characters that must match (codes, classes)
    };
    const Aligned files[] = {{"itinerar", 0},  {"activida", 4}, {"profesio", 9},  {"fracortas", 9},
                             {"fralargas", 0}, {"cualidad", 0}, {"interes", 0},   {"cuestion", 2},
                             {"cuesgm", 0},    {"materias", 2}, {"informa", 2},   {"informa_l", 2},
                             {"materias_l", 2}};
    for (const Aligned &a : files) {
        const QString own = QStringLiteral("%1/%2").arg(language, QLatin1String(a.name));
        const QString cas = QStringLiteral("cas/%1").arg(QLatin1String(a.name));
        if (!v.exists(own) || !v.exists(cas))
            continue; // a missing file is reported by the checks above
        const QList<QByteArray> mine = v.readLines(own), reference = v.readLines(cas);
        if (mine.size() != reference.size()) {
            v.problem(own, 0, QStringLiteral("%1 lines; cas/%2 has %3").arg(mine.size()).arg(QLatin1String(a.name)).arg(reference.size()));
            continue;
        }
        for (int i = 0; i < mine.size(); ++i) {
            const bool item = qstrcmp(a.name, "cuesgm") == 0 && i >= sendera::cuesgmStatementLines;
            const int n = item ? 2 : a.keyChars;
            if (n > 0 && sendera::utf8Left(mine[i], n) != sendera::utf8Left(reference[i], n))
                v.problem(own, i + 1, QStringLiteral("its codes differ from line %1 of %2").arg(i + 1).arg(cas));
        }
    }
}

} // namespace

void validateGuide(Validate &v)
{
    for (const char *lang : guideLanguages) {
        const QString language = QString::fromLatin1(lang);
        if (language != QLatin1String("cas") && !v.exists(language))
            continue;
        validateLanguage(v, language);
        if (language != QLatin1String("cas"))
            checkAlignment(v, language);
    }
}

} // namespace senderac
