// Every address the program builds from the data folder, fed hostile text:
// the university pages, the community education pages, the art web lines,
// the other studies' rows and the weighting documents. (The statistics
// documents and their web copies are names the program holds itself.) An address is opened only as an http(s)
// page on the host the prefix gives, with every byte that could mean
// something else encoded, or not at all; a document is exactly the listed
// file of the folder.

#include "artes.h"
#include "dondeestudiar.h"
#include "otros.h"
#include "webhosts.h"
#include "requisitos.h"
#include "superior.h"

#include <QTest>
#include <QUrl>

using namespace sendera;

namespace {

const QByteArray hundredBytes = "uni" + QByteArray(93, 'x') + ".es";

// The texts every builder gets; Latin-1 bytes as the data folder holds them.
const QList<std::pair<const char *, QByteArray>> hostileTexts{
    {"plain", "ugr.es"},
    {"spaces", "ugr.es/grados de ciencias"},
    {"accents", "ugr.es/t\xedtulos/ense\xf1""anza"},
    {"double quote", "ugr.es/\"onmouseover=x"},
    {"single quote", "ugr.es/'a'"},
    {"command substitution", "$(rm -rf ~).ugr.es"},
    {"backticks", "ugr.es/`id`"},
    {"semicolon and ampersand", "ugr.es;xdg-open /etc/passwd&"},
    {"javascript", "javascript:alert(1)"},
    {"file", "file:///etc/passwd"},
    {"scheme already there", "http://www.ugr.es"},
    {"tab", "ugr.es/\tx"},
    {"newline", "ugr.es\nfile:///etc/passwd"},
    {"escape", "ugr.es/\x1b[2J"},
    {"delete", "ugr.es/\x7f"},
    {"100 bytes", hundredBytes},
    {"only blanks", "   "},
};

// Nothing opened, or an http(s) page with a host, whose encoded form holds
// only printable ASCII without blanks, double quotes or backticks (a
// single quote is a legal character of a path and stays).
void checkOpenedSafely(const QUrl &url, const QByteArray &expectedStart)
{
    if (!url.isValid())
        return;
    QVERIFY2(url.scheme() == "http" || url.scheme() == "https", qPrintable(url.toString()));
    QVERIFY(!url.host().isEmpty());
    const QByteArray encoded = url.toEncoded(QUrl::FullyEncoded);
    for (char ch : encoded) {
        const auto b = static_cast<unsigned char>(ch);
        QVERIFY2(b > 0x20 && b < 0x7f && ch != '"' && ch != '`', encoded.constData());
    }
    QVERIFY2(encoded.startsWith(expectedStart), encoded.constData());
}

bool hasControl(const QByteArray &text)
{
    for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
            return true;
    return false;
}

} // namespace

class HostileLinks : public QObject {
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("text");
        for (const char *kind : {"university", "community", "art line"})
            for (const auto &[name, text] : hostileTexts)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kind, name))) << kind << text;
    }
    void addresses()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, text);
        QUrl url;
        QByteArray start;
        if (kind == "university") {
            url = universityWebAddress(text);
            start = text.startsWith("http://") ? "http://" : "http://www.";
        } else if (kind == "community") {
            url = communityEducationAddress(text);
            start = "http://";
        } else {
            // An art line is opened only when it is itself a web address.
            const QString line = QString::fromLatin1(text);
            url = artWebAddress(line);
            if (!line.trimmed().startsWith("http", Qt::CaseInsensitive))
                QVERIFY2(!url.isValid(), qPrintable(url.toString()));
            start = "http";
        }
        checkOpenedSafely(url, start);
        if (hasControl(text) || text.trimmed().isEmpty())
            QVERIFY2(!url.isValid(), qPrintable(url.toString()));
    }

    // The art lines that do open: the page named, encoded, and only http(s).
    void artLinesThatOpen_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("url"); // empty: not opened
        QTest::newRow("http") << "  http://www.esad.es/ " << "http://www.esad.es/";
        QTest::newRow("https, upper case") << "HTTPS://conservatorio.es" << "HTTPS://conservatorio.es";
        QTest::newRow("spaces and accents") << "http://www.escuela.es/m\u00fasica y danza" << "http://www.escuela.es/m%C3%BAsica%20y%20danza";
        QTest::newRow("httpx") << "httpx://evil" << "";
        QTest::newRow("http without slashes") << "http:evil" << "";
        QTest::newRow("javascript after http") << "http javascript:alert(1)" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("newline inside") << "http://a.es/\nfile:///etc/passwd" << "";
    }
    void artLinesThatOpen()
    {
        QFETCH(QString, line);
        QFETCH(QString, url);
        const QUrl opened = artWebAddress(line);
        if (url.isEmpty())
            QVERIFY2(!opened.isValid(), qPrintable(opened.toString()));
        else
            QCOMPARE(QString::fromLatin1(opened.toEncoded(QUrl::FullyEncoded)).toLower(), url.toLower());
    }

    // A weighting document is the listed file, whatever its name holds: no
    // trimming, no shell, and the local address names that same file.
    // An other-studies row opens one of the portal's three fixed pages, the
    // sports document or its fixed web copy, or nothing; its text only
    // chooses which, never what the address says.
    void otherStudiesRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        for (const auto &[name, text] : hostileTexts)
            for (const char *lead : {"", "- 1 ", "- 2 ", "- 3 ", "   "})
                QTest::newRow(qPrintable(QStringLiteral("'%1' %2").arg(QLatin1String(lead), QLatin1String(name))))
                    << QString::fromLatin1(QByteArray(lead) + text) << 3;
        QTest::newRow("the sports row, hostile text") << QStringLiteral("$(id) javascript:x") << sportsStudiesItem;
    }
    void otherStudiesRows()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        const OtherStudiesAction a = otherStudiesAction(position, text);
        const QList<QUrl> fixedPages{webPage(WebSite::EducationPortal, QStringLiteral("cursos-superiores/")),
                                     webPage(WebSite::EducationPortal, QStringLiteral("cursos-formacion/")),
                                     webPage(WebSite::EducationPortal,
                                             QStringLiteral("centros/centros-estudios-no-reglados/"))};
        switch (a.kind) {
        case OtherStudiesAction::WebPage:
            QVERIFY2(fixedPages.contains(a.page), qPrintable(a.page.toString()));
            checkOpenedSafely(a.page, "https://");
            break;
        case OtherStudiesAction::SportsDocument:
            QCOMPARE(position, sportsStudiesItem);
            QCOMPARE(sportsCentresDocument(), QStringLiteral("pdf/est/DeportesCentros.pdf"));
            checkOpenedSafely(sportsCentresWebCopy(), "https://");
            break;
        case OtherStudiesAction::Description:
        case OtherStudiesAction::Nothing:
            QVERIFY(!a.page.isValid());
            break;
        }
    }

    void weightingDocuments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Ponderaciones_UGR.pdf";
        QTest::newRow("blanks around") << " Ponderaciones UGR .pdf ";
        QTest::newRow("accents") << "Ponderaci\u00f3n_Le\u00f3n.PDF";
        QTest::newRow("quotes") << "a\"b'c.pdf";
        QTest::newRow("command substitution") << "$(rm -rf ~).pdf";
        QTest::newRow("backticks and semicolon") << "`id`;ls.pdf";
        QTest::newRow("looks like a url") << "javascript:alert(1).pdf";
        QTest::newRow("hash and query") << "a#b?c.pdf";
        QTest::newRow("100 bytes") << QString(96, QLatin1Char('p')) + ".pdf";
    }
    void weightingDocuments()
    {
        QFETCH(QString, name);
        const QString path = weightingDocumentPath(QStringLiteral("/srv/sendera15_16/pdf"), name);
        QCOMPARE(path, "/srv/sendera15_16/pdf/" + name);
        const QUrl local = QUrl::fromLocalFile(path);
        QCOMPARE(local.scheme(), QStringLiteral("file"));
        QCOMPARE(local.toLocalFile(), path);
    }
};

QTEST_GUILESS_MAIN(HostileLinks)
#include "tst_hostilelinks.moc"
