// The notice dialog's calling protocol: the question, the optional second
// line or field, the modal results, and the close handler that leaves the
// dialog ready for the next caller.

#include "aviso.h"
#include "desktopplatform.h"
#include "fixture.h"
#include "platform.h"
#include "startup.h"
#include "state.h"
#include "texts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace sendera;
using namespace sendera::test;

namespace {
QStringList interfaceTextLines()
{
    QStringList lines;
    for (int n = 1; n <= 141; ++n)
        lines << QStringLiteral("texto %1").arg(n);
    lines[49 - 1] = QStringLiteral("¿Quieres salir?");
    lines[140 - 1] = QStringLiteral("No");
    lines[141 - 1] = QStringLiteral("Sí");
    return lines;
}

// Runs `step` once the dialog's modal loop is running.
void whileShown(TForm4 &dialog, std::function<void()> step)
{
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        QVERIFY(dialog.isVisible());
        step();
    });
}
} // namespace

class Aviso : public QObject {
    Q_OBJECT
    Fixture *fx = nullptr;

private slots:
    void init()
    {
        fx = new Fixture;
        fx->writeStartupFiles(interfaceTextLines());
        QVERIFY(startupLoading(fx->programFolder()));
    }
    void cleanup()
    {
        delete fx;
        fx = nullptr;
    }

    void creation()
    {
        TForm4 dialog;
        QCOMPARE(dialog.size(), QSize(382, 144));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("IES Prueba"));
        QCOMPARE(dialog.ShadowSi->text(), QStringLiteral("Sí"));
        QCOMPARE(dialog.ShadowNo->text(), QStringLiteral("No"));
        QVERIFY(dialog.ShadowSi->isDefault());
        QCOMPARE(dialog.ShadowSi->geometry(), QRect(40, 100, 89, 33));
        QCOMPARE(dialog.ShadowNo->geometry(), QRect(168, 100, 89, 33));
        QCOMPARE(dialog.LabelNombre->textFormat(), Qt::PlainText);
    }

    // The quit question: text 49 alone, no second line, no field.
    void quitQuestion()
    {
        TForm4 dialog;
        dialog.prepare({it(49)});
        QCOMPARE(dialog.LabelNombre->text(), QStringLiteral("¿Quieres salir?"));
        QVERIFY(!dialog.LabelNombre2->isVisibleTo(&dialog));
        QVERIFY(!dialog.EditNombre->isVisibleTo(&dialog));
        dialog.ShadowSiClick();
        QCOMPARE(dialog.result(), int(NoticeYes));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("modalResult");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << "yes" << 6 << int(NoticeYes);
        QTest::newRow("No") << "no" << 2 << int(NoticeNo);
        QTest::newRow("closed with the window box") << "close" << 0 << int(NoticeNo);
        QTest::newRow("Escape") << "escape" << 0 << int(NoticeNo);
    }
    void answers()
    {
        QFETCH(QString, how);
        QFETCH(int, modalResult);
        QFETCH(int, answer);
        TForm4 dialog;
        whileShown(dialog, [&dialog, how] {
            if (how == QLatin1String("yes"))
                QTest::mouseClick(dialog.ShadowSi, Qt::LeftButton);
            else if (how == QLatin1String("no"))
                QTest::mouseClick(dialog.ShadowNo, Qt::LeftButton);
            else if (how == QLatin1String("close"))
                dialog.close();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        NoticeRequest request{it(49)};
        QCOMPARE(dialog.ask(request), answer);
        QCOMPARE(dialog.result(), modalResult);
        QVERIFY(!dialog.isVisible());
    }

    // A caller's field and second line are gone for the next caller.
    void fieldHiddenForTheNextCaller()
    {
        TForm4 dialog;
        NoticeRequest name{QStringLiteral("Nombre del alumno"), QString(), true, QStringLiteral("Ana")};
        whileShown(dialog, [&dialog] {
            QVERIFY(dialog.EditNombre->isVisible());
            QCOMPARE(dialog.EditNombre->text(), QStringLiteral("Ana"));
            dialog.EditNombre->setText(QStringLiteral("María Pérez"));
            QTest::keyClick(dialog.EditNombre, Qt::Key_Return); // the default button answers
        });
        QCOMPARE(dialog.ask(name), int(NoticeYes));
        QCOMPARE(name.answer, QStringLiteral("María Pérez"));
        QVERIFY(!dialog.EditNombre->isVisibleTo(&dialog));

        NoticeRequest print{QStringLiteral("¿Imprimir?"), QStringLiteral("Segunda línea")};
        whileShown(dialog, [&dialog] {
            QVERIFY(!dialog.EditNombre->isVisible());
            QVERIFY(dialog.LabelNombre2->isVisible());
            QCOMPARE(dialog.LabelNombre2->text(), QStringLiteral("Segunda línea"));
            dialog.ShadowNoClick();
        });
        QCOMPARE(dialog.ask(print), int(NoticeNo));

        NoticeRequest quit{it(49)};
        whileShown(dialog, [&dialog] {
            QVERIFY(!dialog.EditNombre->isVisible());
            QVERIFY(!dialog.LabelNombre2->isVisible());
            QVERIFY(dialog.ShadowNo->isVisible());
            dialog.ShadowSiClick();
        });
        QCOMPARE(dialog.ask(quit), int(NoticeYes));
        QCOMPARE(quit.answer, QString()); // no field, nothing typed back
    }

    // Once registered, the platform's notice is this dialog, until it goes.
    void reachedThroughThePlatform()
    {
        useDesktopPlatform(); // as the program does first thing
        auto *dialog = new TForm4;
        dialog->registerAsNoticeHandler();
        whileShown(*dialog, [dialog] {
            QCOMPARE(dialog->LabelNombre->text(), QStringLiteral("¿Quieres salir?"));
            dialog->ShadowSiClick();
        });
        NoticeRequest request{it(49)};
        QCOMPARE(platform().notice(request), int(NoticeYes));
        delete dialog;
        // The handler went with the dialog: the plain fallback box asks now.
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        QCOMPARE(platform().notice(request), int(NoticeNo));
        QCOMPARE(shown, QStringLiteral("QMessageBox"));
    }
};

QTEST_MAIN(Aviso)
#include "tst_aviso.moc"
