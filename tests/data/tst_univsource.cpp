// The compiler on the university sources: hand-written degree descriptions
// replace the generated ones, and every mistake in them is named with its
// file and line.

#include "fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeUtf8(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

// A copy of data/univ without its hand-written descriptions, under dir/data.
bool copyUnivSources(const QTemporaryDir &dir)
{
    const QString from = qEnvironmentVariable("SENDERA_SOURCE") + QStringLiteral("/data/univ");
    if (!QFileInfo(from).isDir())
        return false;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (relative.startsWith(QLatin1String("grados/")))
            continue;
        const QString to = dir.filePath(QStringLiteral("data/univ/") + relative);
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (!QFile::copy(file, to))
            return false;
    }
    return true;
}

// The lines of the built cas/grados.txt section of `code`, marker excluded.
QStringList section(const QString &folder, int code)
{
    QFile f(folder + QStringLiteral("/cas/grados.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    const QString marker = QStringLiteral("<<") + QString::number(code).rightJustified(3, QLatin1Char(' '));
    const qsizetype at = lines.indexOf(marker);
    QStringList out;
    for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("<<")); ++i)
        out.append(lines[i]);
    return out;
}

const QString paragraph = QStringLiteral(
    "Seis cursos con materias básicas y clínicas, estancias en hospitales y un rotatorio final en el hospital "
    "universitario, que completa la formación práctica del futuro médico.");

// A correct section: title name, then three headed paragraphs (17 lines).
QString goodSection(const QString &header = QStringLiteral("== 600 Medicina"))
{
    QString s = header + QLatin1Char('\n');
    for (const char *heading : {"Qué se estudia", "Qué se aprende", "Salidas profesionales"})
        s += QString::fromUtf8(heading) + QLatin1Char('\n') + paragraph.left(70) + QLatin1Char('\n')
            + paragraph.mid(70) + QStringLiteral("\n\n");
    return s;
}

} // namespace

class UnivSource : public QObject {
    Q_OBJECT
private slots:
    void writtenDescriptionReplacesTheGeneratedOne()
    {
        QTemporaryDir dir;
        QVERIFY(copyUnivSources(dir));
        writeUtf8(dir.filePath("data/univ/grados/salud.txt"), QStringLiteral("# comment\n\n") + goodSection());
        const QString errors = sendera::test::runDataCompiler({"build", dir.filePath("data"), dir.filePath("out")});
        QVERIFY2(!errors.contains("univ/"), qPrintable(errors.left(2000)));

        const QStringList medicine = section(dir.filePath("out"), 600);
        QCOMPARE(medicine.value(0), QStringLiteral("Medicina"));
        // The heading is followed directly by its text, re-wrapped at 64
        // characters; one empty line between paragraphs.
        QCOMPARE(medicine.value(1), QStringLiteral("Qué se estudia"));
        QVERIFY(medicine.value(2).startsWith(QLatin1String("Seis cursos con materias")));
        QCOMPARE(medicine.value(5), QString());
        QCOMPARE(medicine.value(6), QStringLiteral("Qué se aprende"));
        QCOMPARE(medicine.size(), 1 + 3 * (1 + 3) + 2); // name, three headed paragraphs of three lines
        for (const QString &l : medicine)
            QVERIFY2(l.size() <= 64, qPrintable(l));
        QCOMPARE(medicine.mid(2, 3).join(' '), paragraph);

        // A title without a written section keeps its generated description.
        const QStringList law = section(dir.filePath("out"), 200);
        QCOMPARE(law.value(0), QStringLiteral("Derecho"));
        QVERIFY(law.join(' ').contains(QStringLiteral("créditos ECTS")));
    }

    void mistakesAreNamed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no such code") << goodSection("== 998 Medicina") << "salud.txt:1: no title has code 998";
        QTest::newRow("name differs") << goodSection("== 600 Medicina General")
                                      << "salud.txt:1: code 600 is \"Medicina\" in titulos.txt, not \"Medicina General\"";
        QTest::newRow("described twice") << goodSection() + goodSection()
                                         << "salud.txt:14: code 600 is already described at data/univ/grados/salud.txt:1";
        QTest::newRow("too short") << "== 600 Medicina\nQué se estudia\nSeis cursos.\n"
                                   << "salud.txt:1: the description of code 600 has 2 lines; 10 to 20 expected";
        QTest::newRow("too long") << goodSection() + paragraph + "\n\n" + paragraph + "\n"
                                  << "salud.txt:1: the description of code 600 has 22 lines; 10 to 20 expected";
        QTest::newRow("word over 64") << goodSection() + "Ver " + QString(70, 'x') + ".\n"
                                      << "salud.txt:14: a word longer than 64 characters";
        QTest::newRow("not Latin-1") << goodSection() + "Las “salidas” — varias.\n"
                                     << "salud.txt:14: character '“' (U+201c) is not in Latin-1";
        QTest::newRow("marker in a text") << goodSection() + "Véase <<600.\n"
                                          << "salud.txt:14: \"<<\" marks a section";
        QTest::newRow("text before a section") << "Texto suelto.\n" + goodSection()
                                               << "salud.txt:1: text before the first";
    }
    void mistakesAreNamed()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QVERIFY(copyUnivSources(dir));
        writeUtf8(dir.filePath("data/univ/grados/salud.txt"), text);
        int code = 0;
        const QString errors = sendera::test::runDataCompiler({"build", dir.filePath("data"), dir.filePath("out")}, &code);
        QVERIFY(code != 0);
        QVERIFY2(errors.contains(QStringLiteral("data/univ/grados/") + problem), qPrintable(errors.left(2000)));
    }

    // Places and double degrees keep to what each university teaches.
    void placesFollowTheProfiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("problem");
        QTest::newRow("medicine at a polytechnic") << "titulos.txt" << "at: UCA UCO UGR UMA US" << "at: UPM UCA UCO UGR UMA US"
                                                   << "UPM teaches none of the fields med (universidades.txt)";
        QTest::newRow("unknown profile field") << "universidades.txt" << "| ual.es | pub | let" << "| ual.es | pub | xyz let"
                                               << "universidades.txt:10: unknown field \"xyz\"";
        QTest::newRow("double degree not taught") << "dobles.txt" << "UPF | 200+209" << "UPF | 200+209 200+411"
                                                  << "dobles.txt:28: UPF does not teach title 411 (titulos.txt)";
        QTest::newRow("double degree of no title") << "dobles.txt" << "UPF | 200+209" << "UPF | 200+998"
                                                   << "dobles.txt:28: \"200+998\" is not two title codes";
    }
    void placesFollowTheProfiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QVERIFY(copyUnivSources(dir));
        const QString path = dir.filePath(QStringLiteral("data/univ/") + file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        QVERIFY2(text.contains(from), qPrintable(from));
        writeUtf8(path, text.replace(text.indexOf(from), from.size(), to));
        int code = 0;
        const QString errors = sendera::test::runDataCompiler({"build", dir.filePath("data"), dir.filePath("out")}, &code);
        QVERIFY(code != 0);
        bool named = false; // a line naming the changed file
        for (const QString &line : errors.split(QLatin1Char('\n')))
            named = named || (line.startsWith(QStringLiteral("data/univ/") + file) && line.contains(problem));
        QVERIFY2(named, qPrintable(errors.left(2000)));
    }
};

QTEST_GUILESS_MAIN(UnivSource)
#include "tst_univsource.moc"
