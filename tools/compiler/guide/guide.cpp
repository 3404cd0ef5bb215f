// Builds the guidance files from data/guide/<language>/ (formats in
// data/guide/README.md).

#include "guide.h"

#include "guidefiles.h"

#include <QHash>
#include <QRegularExpression>
#include <map>

namespace senderac {

const char *const guideLanguages[4] = {"cas", "catVal", "galego", "euskera"};

const QList<int> &informationCodesListed()
{
    static const QList<int> codes{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                  26, 30, 31, 34, 35, 36, 37, 41, 42, 43, 44, 45, 46, 99};
    return codes;
}

const QList<int> &lomceCodesRead()
{
    static const QList<int> codes = [] {
        QList<int> c{5, 6};
        for (int n = 8; n <= 21; ++n)
            c << n;
        c << 34;
        for (int n = 41; n <= 46; ++n)
            c << n;
        for (int n = 50; n <= 59; ++n)
            c << n;
        for (int n = 70; n <= 95; ++n)
            c << n;
        return c;
    }();
    return codes;
}

const QList<int> &lomceSubjectCodesRead()
{
    static const QList<int> codes{1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30};
    return codes;
}

const QList<int> &subjectPairsSelected()
{
    static const QList<int> pairs{11, 12, 13, 14, 15, 16, 17, 20, 21, 23, 24, 25, 26, 27, 30, 33,
                                  34, 35, 36, 38, 40, 43, 44, 45, 46, 48, 50, 51, 52};
    return pairs;
}

namespace {

// One language folder being built: the source folder's name and the
// sources' lines.
struct Sources {
    Build &b;
    QString language;

    QString rel(const char *name) const { return QStringLiteral("guide/%1/%2").arg(language, QLatin1String(name)); }
    QString file(const char *name) const { return QStringLiteral("data/") + rel(name); }
    QString out(const char *name) const { return QStringLiteral("%1/%2").arg(language, QLatin1String(name)); }
    void error(const char *name, int line, const QString &message) const { b.error(file(name), line, message); }
};

QStringList fields(const QString &text)
{
    QStringList f = text.split(QLatin1Char('|'));
    for (QString &s : f)
        s = s.trimmed();
    return f;
}

// "1 5 12" -> numbers; false when a word is not a number in [lo, hi].
bool numberList(const QString &text, int lo, int hi, QList<int> *out)
{
    out->clear();
    for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = w.toInt(&ok);
        if (!ok || n < lo || n > hi)
            return false;
        out->append(n);
    }
    return true;
}

// "NN text": a number, one blank, the text kept as written (leading blanks
// too). `digits` is the width of the number.
bool numberedRecord(const QString &text, int digits, int *n, QString *rest)
{
    static const QRegularExpression re2(QStringLiteral("^(\\d{2})(?: (.*))?$"));
    static const QRegularExpression re3(QStringLiteral("^(\\d{3})(?: (.*))?$"));
    const auto m = (digits == 3 ? re3 : re2).match(text);
    if (!m.hasMatch())
        return false;
    *n = m.captured(1).toInt();
    *rest = m.captured(2);
    return true;
}

bool isActivityCode(const QString &c) { return c.size() == 4 && !c.contains(QLatin1Char(' ')); }

// ---- itinerar ----
void buildItineraries(const Sources &s)
{
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("itinerar.txt"))) {
        int n = 0;
        QString text;
        if (!numberedRecord(l.text, 2, &n, &text)) {
            s.error("itinerar.txt", l.line, QStringLiteral("expected \"NN text\""));
            continue;
        }
        if (n != out.size() + 1) {
            s.error("itinerar.txt", l.line, QStringLiteral("line %1 where line %2 was expected").arg(n).arg(out.size() + 1));
            continue;
        }
        if (text.size() > 54)
            s.error("itinerar.txt", l.line, QStringLiteral("%1 characters; at most 54").arg(text.size()));
        out.append({text, s.file("itinerar.txt"), l.line});
    }
    s.b.writeText(s.out("itinerar"), out);
}

// ---- activida ----
QStringList buildActivities(const Sources &s)
{
    QStringList codes;
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("activida.txt"))) {
        const QString code = l.text.left(4);
        const QString text = l.text.mid(5);
        if (!isActivityCode(code) || l.text.size() < 6 || l.text.at(4) != QLatin1Char(' ')) {
            s.error("activida.txt", l.line, QStringLiteral("expected a 4-character code, a blank and the text"));
            continue;
        }
        if (codes.contains(code))
            s.error("activida.txt", l.line, QStringLiteral("code %1 used twice").arg(code));
        // The degrees screen keeps the first 60 bytes of the line only.
        if (text.size() > 55)
            s.error("activida.txt", l.line, QStringLiteral("%1 characters; at most 55").arg(text.size()));
        codes << code;
        out.append({sendera::activityLine(code, text), s.file("activida.txt"), l.line});
    }
    s.b.writeText(s.out("activida"), out);
    return codes;
}

// ---- fracortas ----
QList<sendera::ShortStatementRecord> buildShortStatements(const Sources &s, const QStringList &activities)
{
    QList<sendera::ShortStatementRecord> statements;
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("fracortas.txt"))) {
        const QStringList f = fields(l.text);
        if (f.size() != 3) {
            s.error("fracortas.txt", l.line, QStringLiteral("expected \"CODE | CODE | statement\""));
            continue;
        }
        sendera::ShortStatementRecord r{f[0], f[1] == QLatin1String("-") ? QString() : f[1], f[2]};
        if (!activities.contains(r.codeA) || (!r.codeB.isEmpty() && !activities.contains(r.codeB)))
            s.error("fracortas.txt", l.line, QStringLiteral("an activity code that activida.txt does not hold"));
        if (r.text.size() > 60)
            s.error("fracortas.txt", l.line, QStringLiteral("%1 characters; at most 60").arg(r.text.size()));
        statements << r;
        out.append({sendera::shortStatementLine(r), s.file("fracortas.txt"), l.line});
    }
    if (statements.size() > 999)
        s.error("fracortas.txt", 0, QStringLiteral("more than 999 statements"));
    s.b.writeText(s.out("fracortas"), out);
    return statements;
}

// ---- profesio ----
// Statements left out in the source are chosen so that each profession
// names the statements of its own pair of activities: statement 1 is a
// statement whose code A is the profession's code 1 and whose code B is its
// code 2 (taking such statements in turn when there are several); failing
// that, the statement of code 1 without a code B, or else the first of code
// 1. Statement 2 is a statement with code A = code 2 and code B = code 1,
// taken in turn likewise, or none. Keeping to the pair keeps the short
// statements that a few long ones collect within the four pages of stage 2.
void buildProfessions(const Sources &s, const QStringList &activities,
                      const QList<sendera::ShortStatementRecord> &statements)
{
    QHash<QString, QList<int>> byPair, byActivity; // statement numbers by "A B" and by A
    for (int i = 0; i < statements.size(); ++i) {
        byPair[statements[i].codeA + QLatin1Char(' ') + statements[i].codeB].append(i + 1);
        byActivity[statements[i].codeA].append(i + 1);
    }
    QHash<QString, int> turn;
    const auto inTurn = [&](const QString &a, const QString &b) {
        const QString key = a + QLatin1Char(' ') + b;
        const QList<int> &list = byPair.value(key);
        return list.isEmpty() ? 0 : list[turn[key]++ % list.size()];
    };
    QList<OutputLine> out;
    int expected = 1;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("profesio.txt"))) {
        const QStringList f = fields(l.text);
        bool ok = false;
        const int n = f.value(0).toInt(&ok);
        if (f.size() < 4 || f.size() > 5 || !ok) {
            s.error("profesio.txt", l.line, QStringLiteral("expected \"NNN | CODE | CODE | name [| s1 s2]\""));
            continue;
        }
        if (n != expected)
            s.error("profesio.txt", l.line, QStringLiteral("profession %1 where %2 was expected").arg(n).arg(expected));
        ++expected;
        sendera::ProfessionRecord p{f[1], f[2] == QLatin1String("-") ? QString() : f[2], f[3]};
        if (!activities.contains(p.code1) || (!p.code2.isEmpty() && !activities.contains(p.code2)))
            s.error("profesio.txt", l.line, QStringLiteral("an activity code that activida.txt does not hold"));
        if (p.name.size() > 40)
            s.error("profesio.txt", l.line, QStringLiteral("%1 characters; at most 40").arg(p.name.size()));
        if (f.size() == 5) {
            QList<int> given;
            if (!numberList(f[4], 1, int(statements.size()), &given) || given.size() != 2)
                s.error("profesio.txt", l.line, QStringLiteral("two statement numbers of fracortas.txt expected"));
            p.statement1 = given.value(0);
            p.statement2 = given.value(1);
        } else {
            p.statement1 = inTurn(p.code1, p.code2);
            if (p.statement1 == 0)
                p.statement1 = byPair.value(p.code1 + QStringLiteral(" ")).value(0,
                                                                               byActivity.value(p.code1).value(0));
            if (!p.code2.isEmpty())
                p.statement2 = inTurn(p.code2, p.code1);
            if (p.statement1 == 0)
                s.error("profesio.txt", l.line, QStringLiteral("no statement of fracortas.txt has code %1").arg(p.code1));
        }
        out.append({sendera::professionLine(p), s.file("profesio.txt"), l.line});
    }
    if (out.size() > sendera::maxProfessions)
        s.error("profesio.txt", 0, QStringLiteral("more than %1 professions").arg(sendera::maxProfessions));
    s.b.writeText(s.out("profesio"), out);
}

// ---- fralargas ----
void buildLongStatements(const Sources &s, const QStringList &activities)
{
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("fralargas.txt"))) {
        const QStringList f = fields(l.text);
        if (f.size() != 2) {
            s.error("fralargas.txt", l.line, QStringLiteral("expected \"statement | CODE CODE CODE CODE\""));
            continue;
        }
        sendera::LongStatementRecord r{f[0], f[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)};
        if (r.codes.isEmpty() || r.codes.size() > 4)
            s.error("fralargas.txt", l.line, QStringLiteral("one to four activity codes expected"));
        for (const QString &c : r.codes)
            if (!activities.contains(c))
                s.error("fralargas.txt", l.line, QStringLiteral("code %1 is not in activida.txt").arg(c));
        if (r.text.size() > 115 || r.text.toUtf8().size() > 135)
            s.error("fralargas.txt", l.line, QStringLiteral("statement longer than 115 characters or 135 bytes"));
        out.append({sendera::longStatementLine(r), s.file("fralargas.txt"), l.line});
    }
    s.b.writeText(s.out("fralargas"), out);
}

// Group lists read from "| 1 5 12" fields, for "datgrub".
void addMembers(sendera::GroupMembers &groups, const QList<int> &of, int number)
{
    for (int g : of)
        if (!groups[size_t(g)].contains(number))
            groups[size_t(g)].append(number);
}

// ---- cualidad, interes ----
void buildAdviceList(const Sources &s, const char *source, const char *output, sendera::GroupMembers &groups)
{
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel(source))) {
        const QStringList f = fields(l.text);
        QList<int> of;
        if (f.size() != 2 || !numberList(f[1], 1, 12, &of)) {
            s.error(source, l.line, QStringLiteral("expected \"text | itineraries (1-12)\""));
            continue;
        }
        if (f[0].size() > 60 || f[0].toUtf8().size() > 60)
            s.error(source, l.line, QStringLiteral("longer than 60 bytes"));
        out.append({f[0], s.file(source), l.line});
        addMembers(groups, of, int(out.size()));
    }
    if (out.size() > 255)
        s.error(source, 0, QStringLiteral("more than 255 lines (the numbers are bytes)"));
    s.b.writeText(s.out(output), out);
}

// ---- cuestion ----
void buildEsoQuestions(const Sources &s, sendera::GroupMembers &groups)
{
    static const QRegularExpression head(QStringLiteral("^(\\d) (\\d)$"));
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("cuestion.txt"))) {
        const QStringList f = fields(l.text);
        QList<int> of;
        const auto m = head.match(f.value(0));
        if (f.size() != 3 || !m.hasMatch() || !numberList(f[2], 1, sendera::datgrubGroups, &of)) {
            s.error("cuestion.txt", l.line, QStringLiteral("expected \"W S | question | groups (1-20)\""));
            continue;
        }
        const int w = m.captured(1).toInt(), sc = m.captured(2).toInt();
        if (!QList<int>{2, 3, 4, 5, 8, 9}.contains(w))
            s.error("cuestion.txt", l.line, QStringLiteral("weight class %1 scores nothing (2, 3, 4, 5, 8 or 9)").arg(w));
        if (sc < 2 || sc > 6)
            s.error("cuestion.txt", l.line, QStringLiteral("answer scale %1 cannot be answered (2 to 6)").arg(sc));
        if (f[1].size() > 48)
            s.error("cuestion.txt", l.line, QStringLiteral("%1 characters; at most 48").arg(f[1].size()));
        out.append({sendera::questionLine(w, sc, f[1]), s.file("cuestion.txt"), l.line});
        addMembers(groups, of, int(out.size()));
    }
    if (out.size() > 255)
        s.error("cuestion.txt", 0, QStringLiteral("more than 255 questions (the numbers are bytes)"));
    s.b.writeText(s.out("cuestion"), out);
}

// ---- cuesgm ----
void buildIntermediateQuestionnaire(const Sources &s)
{
    static const QRegularExpression statement(QStringLiteral("^S(\\d{2}) (.*)$"));
    static const QRegularExpression item(QStringLiteral("^([0-9-]) ([0-9-])$"));
    QList<OutputLine> out;
    int statements = 0;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("cuesgm.txt"))) {
        if (const auto m = statement.match(l.text); m.hasMatch()) {
            if (m.captured(1).toInt() != statements + 1 || out.size() != statements)
                s.error("cuesgm.txt", l.line, QStringLiteral("statements S01 to S11 come first, in order"));
            ++statements;
            if (m.captured(2).size() > 75)
                s.error("cuesgm.txt", l.line, QStringLiteral("longer than 75 characters"));
            out.append({m.captured(2), s.file("cuesgm.txt"), l.line});
            continue;
        }
        const QStringList f = fields(l.text);
        const auto m = item.match(f.value(0));
        if (f.size() != 2 || !m.hasMatch()) {
            s.error("cuesgm.txt", l.line, QStringLiteral("expected \"Snn statement\" or \"C C | item\""));
            continue;
        }
        if (statements != sendera::cuesgmStatementLines)
            s.error("cuesgm.txt", l.line, QStringLiteral("the items follow the 11 statements"));
        const auto code = [](const QString &c) { return c == QLatin1String("-") ? -1 : c.toInt(); };
        if (f[1].size() > 70)
            s.error("cuesgm.txt", l.line, QStringLiteral("%1 characters; at most 70").arg(f[1].size()));
        out.append({sendera::cuesgmItemLine(code(m.captured(1)), code(m.captured(2)), f[1]), s.file("cuesgm.txt"), l.line});
    }
    if (statements != sendera::cuesgmStatementLines || out.size() == statements)
        s.error("cuesgm.txt", 0, QStringLiteral("11 statements and at least one item expected"));
    s.b.writeText(s.out("cuesgm"), out);
}

// ---- materias, informa, materias_l: "NN text" code lines ----
void buildCodeLines(const Sources &s, const char *source, const char *output, int maxBytes)
{
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel(source))) {
        int code = 0;
        QString text;
        if (!numberedRecord(l.text, 2, &code, &text)) {
            s.error(source, l.line, QStringLiteral("expected \"NN text\""));
            continue;
        }
        const QString line = QStringLiteral("%1").arg(code, 2) + text;
        if (line.size() > 60 || line.toUtf8().size() > maxBytes)
            s.error(source, l.line, QStringLiteral("the line takes more than %1 bytes").arg(maxBytes));
        out.append({line, s.file(source), l.line});
    }
    s.b.writeText(s.out(output), out);
}

void buildSubjects(const Sources &s)
{
    QList<OutputLine> out;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("materias.txt"))) {
        int pair = 0;
        QString text;
        if (!numberedRecord(l.text, 2, &pair, &text)) {
            s.error("materias.txt", l.line, QStringLiteral("expected \"CG text\" (category and group digits)"));
            continue;
        }
        if (text.size() > 58 || text.toUtf8().size() > 58)
            s.error("materias.txt", l.line, QStringLiteral("the line takes more than 60 bytes"));
        out.append({sendera::subjectLine(pair / 10, pair % 10, text), s.file("materias.txt"), l.line});
    }
    s.b.writeText(s.out("materias"), out);
}

// ---- informa_l: "Lnn text" numbered lines 1-54 by position, "NN text" code lines ----
void buildLomceLines(const Sources &s)
{
    static const QRegularExpression numbered(QStringLiteral("^L(\\d{2}) (.*)$"));
    QList<OutputLine> numberedLines, codeLines;
    for (const SourceLine &l : s.b.readSourceRecords(s.rel("informa_l.txt"))) {
        QString line;
        if (const auto m = numbered.match(l.text); m.hasMatch()) {
            if (m.captured(1).toInt() != numberedLines.size() + 1) {
                s.error("informa_l.txt", l.line, QStringLiteral("numbered lines L01 to L54 in order"));
                continue;
            }
            line = QStringLiteral("00 ") + m.captured(2); // "00" is no code any reader looks for
            numberedLines.append({line, s.file("informa_l.txt"), l.line});
        } else {
            int code = 0;
            QString text;
            if (!numberedRecord(l.text, 2, &code, &text)) {
                s.error("informa_l.txt", l.line, QStringLiteral("expected \"Lnn text\" or \"NN text\""));
                continue;
            }
            line = QStringLiteral("%1").arg(code, 2) + text;
            codeLines.append({line, s.file("informa_l.txt"), l.line});
        }
        if (line.toUtf8().size() > 60)
            s.error("informa_l.txt", l.line, QStringLiteral("the line takes %1 bytes; at most 60").arg(line.toUtf8().size()));
    }
    if (numberedLines.size() != 54)
        s.error("informa_l.txt", 0, QStringLiteral("%1 numbered lines; 54 expected").arg(numberedLines.size()));
    // Every code line goes after the numbered lines, which are taken by position.
    s.b.writeText(s.out("informa_l"), numberedLines + codeLines);
}

void buildLanguage(Build &b, const QString &language)
{
    const Sources s{b, language};
    buildItineraries(s);
    const QStringList activities = buildActivities(s);
    const QList<sendera::ShortStatementRecord> statements = buildShortStatements(s, activities);
    buildProfessions(s, activities, statements);
    buildLongStatements(s, activities);
    std::array<sendera::GroupMembers, 3> groups;
    buildAdviceList(s, "cualidad.txt", "cualidad", groups[0]);
    buildAdviceList(s, "interes.txt", "interes", groups[1]);
    buildEsoQuestions(s, groups[2]);
    buildIntermediateQuestionnaire(s);
    buildSubjects(s);
    buildCodeLines(s, "informa.txt", "informa", 60);
    buildLomceLines(s);
    buildCodeLines(s, "materias_l.txt", "materias_l", 60);
    // "datgrub" is a common file: the Castilian sources give its groups.
    if (language == QLatin1String("cas")) {
        for (int r = 0; r < 3; ++r)
            for (int g = 1; g <= sendera::datgrubGroups; ++g)
                if (groups[size_t(r)][size_t(g)].size() > sendera::datgrubEntries)
                    b.error(QStringLiteral("data/guide/cas"), 0,
                            QStringLiteral("group %1 of datgrub record %2 has more than 50 members").arg(g).arg(r + 1));
        b.writeBinary(QStringLiteral("datgrub"), sendera::writeItineraryGroups(groups));
    }
}

} // namespace

void buildGuide(Build &b)
{
    for (const char *lang : guideLanguages) {
        const QString language = QString::fromLatin1(lang);
        if (language != QLatin1String("cas") && !b.sourceExists(QStringLiteral("guide/") + language))
            continue;
        buildLanguage(b, language);
    }
}

extern const Module guideModule{"guide", buildGuide, validateGuide};

} // namespace senderac
