#pragma once
// The professional certificates screen: the nine areas, the families of an
// area, the certificates of the family under the mouse (a click on the
// family keeps them while the student moves to them), and one certificate's
// access requirements, hours and description; the print of a family's
// certificates and the employment service's page.
//
//   TCertifica (the screen)   certifiU.h
//   its components, state     certificomponents.h
//   its load list             certifiload.h

#include "certificomponents.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace sendera {

struct PrintBuffer;

// ---- Reading the renumbered certificate tables ----------------------------
// Lines are those of "certifica" after its nine area lines; a line outside
// the table reads as none.

// The "certifica" lines of the families of area 1-9, in file order: the
// lines whose first two characters are one of the area's letters and "-".
QList<int> familiesOfArea(int area);
// The certificate lines of the family on line `familyLine`: every line
// whose first character is the family's letter and whose second is not "-".
QList<int> certificatesOfFamily(int familyLine);
// A family or certificate as the lists show it: its text from column 2
// without trailing blanks, a family's dash left out.
QString certificateListName(int line);
// The requirement kinds of a certificate, for each of its three code
// positions in turn every kind with that code, each cut to `width`
// characters and trimmed. A blank position names no kind.
QStringList certificateRequirements(int line, int width = 28);
// Columns 4-6 of its "certificah" line, trimmed.
QString certificateHours(int line);
// Its description: "certificah" from column 8, at most `characters`.
QString certificateDescription(int line, int characters = 90);
// The print of a family's certificates into `buffer`: its heading lines and
// every certificate given, however many. Returns the last line stored (the
// buffer keeps what fits).
int fillCertificatesPrint(PrintBuffer &buffer, int familyLine, const QList<int> &certificates);
// The employment service's page on professional certificates.
QUrl certificatesWebPage();

class TCertifica : public ScreenWindow, public CertificatesComponents {
    Q_OBJECT
public:
    explicit TCertifica(QWidget *parent = nullptr);

    const CertificatesState &state() const { return state_; }

public slots:
    // Entry operation: every caller runs it before it shows the screen.
    void FormActivate();
    void TimerAyudaTimer();
    void TimerAyuTimer();
    // Rows from 0 as the lists report them; -1 (no row) does nothing.
    void ListSelFpMouseMove(int row);
    void ListSelFpMouseUp(int row);
    void ListTitFPMouseMove(int row);
    void ListTitFPMouseUp(int row);
    void ListFPExpliMouseUp(int row);
    void BotImprimirClick();
    void BotInternetMouseUp();
    void BotRetrocederFPClick();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void closedWithoutQuestion() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showFamilyCertificates(int row);

    CertificatesState state_;
};

} // namespace sendera
