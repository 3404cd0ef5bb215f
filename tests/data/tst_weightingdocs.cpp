// The weighting documents of the built sample folder: one PDF per public
// university, named after it, and nothing else in "pdf/"; the validator
// catches a document that is not a PDF and a folder without any.

#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera::test;

namespace {

struct SourceUniversity {
    QString key;
    QString name;
};

// The public universities of the sources (kinds pub and pol).
QList<SourceUniversity> publicUniversities()
{
    QList<SourceUniversity> out;
    QFile f(qEnvironmentVariable("SENDERA_SOURCE") + QStringLiteral("/data/univ/universidades.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('|'));
        for (QString &s : fields)
            s = s.trimmed();
        if (fields.size() >= 5 && (fields[4] == QLatin1String("pub") || fields[4] == QLatin1String("pol")))
            out << SourceUniversity{fields[0], fields[2]};
    }
    return out;
}

// The document title as the PDF's information dictionary holds it.
QByteArray utf16Title(const QString &title)
{
    QByteArray bytes("\xfe\xff");
    for (const QChar c : title)
        bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xff);
    return bytes;
}

} // namespace

class WeightingDocs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
    }

    void onePdfPerPublicUniversity()
    {
        const QList<SourceUniversity> universities = publicUniversities();
        QVERIFY(universities.size() > 40);
        QStringList expected;
        for (const SourceUniversity &u : universities) {
            const QString name = QStringLiteral("Ponderaciones_%1.pdf").arg(u.key);
            expected << name;
            QFile f(sampleDataFolder() + QStringLiteral("/pdf/") + name);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"), qPrintable(name));
            QVERIFY2(bytes.contains(utf16Title(QStringLiteral("Ponderaciones 2015/16 - ") + u.name)), qPrintable(name));
            // More than the heading: the titles the university teaches.
            QVERIFY2(bytes.size() > 8000, qPrintable(name));
        }
        expected.sort();
        const QDir pdf(sampleDataFolder() + QStringLiteral("/pdf"));
        // Beside them, the folder of the other documents ("pdf/est").
        QCOMPARE(pdf.entryList(QDir::Files, QDir::Name), expected);
        // Plain ASCII names.
        for (const QString &name : expected)
            for (const QChar c : name)
                QVERIFY2(c.unicode() < 0x80, qPrintable(name));
    }

    void sameInEveryBuild()
    {
        QTemporaryDir out;
        int code = -1;
        const QString printed = runDataCompiler(
            {QStringLiteral("build"), qEnvironmentVariable("SENDERA_SOURCE") + QStringLiteral("/data"), out.path()}, &code);
        QVERIFY2(code == 0, qPrintable(printed));
        for (const QString &name : {QStringLiteral("Ponderaciones_UCM.pdf"), QStringLiteral("Ponderaciones_EHU.pdf"),
                                    QStringLiteral("est/DeportesCentros.pdf")}) {
            QFile built(sampleDataFolder() + QStringLiteral("/pdf/") + name);
            QFile again(out.path() + QStringLiteral("/pdf/") + name);
            QVERIFY(built.open(QIODevice::ReadOnly) && again.open(QIODevice::ReadOnly));
            QVERIFY2(built.readAll() == again.readAll(), qPrintable(name));
        }
    }

    // The sports-studies centres, which the other studies of the degrees screen open.
    void sportsCentresDocument()
    {
        QFile f(sampleDataFolder() + QStringLiteral("/pdf/est/DeportesCentros.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
        QVERIFY(bytes.contains(utf16Title(QStringLiteral("Enseñanzas deportivas 2015/16: centros"))));
        QVERIFY(bytes.size() > 8000);
    }

    void validatorChecksTheDocuments_data()
    {
        QTest::addColumn<bool>("removeAll");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a text posing as a PDF") << false << QStringLiteral("pdf/Ponderaciones_UGR.pdf")
                                                << QStringLiteral("pdf/Ponderaciones_UGR.pdf: not a PDF document");
        QTest::newRow("sports centres posing") << false << QStringLiteral("pdf/est/DeportesCentros.pdf")
                                               << QStringLiteral("pdf/est/DeportesCentros.pdf: not a PDF document");
        QTest::newRow("no documents at all") << true << QString() << QStringLiteral("no weighting documents");
    }
    void validatorChecksTheDocuments()
    {
        QFETCH(bool, removeAll);
        QFETCH(QString, file);
        QFETCH(QString, problem);
        Fixture fx;
        QVERIFY(fx.copySampleData());
        int code = -1;
        QString out = runDataCompiler({QStringLiteral("validate"), fx.dataFolder()}, &code);
        QVERIFY2(code == 0, qPrintable(out));
        if (removeAll)
            QVERIFY(QDir(fx.path(QStringLiteral("pdf"))).removeRecursively());
        else
            fx.write(file, "Ponderaciones: Matemáticas II 0,2\n");
        out = runDataCompiler({QStringLiteral("validate"), fx.dataFolder()}, &code);
        QCOMPARE(code, 1);
        QVERIFY2(out.contains(problem), qPrintable(out));
    }
};

QTEST_MAIN(WeightingDocs)
#include "tst_weightingdocs.moc"
