#pragma once
// The window of cut-off marks and weighting documents, shown over the
// degrees screen by its title buttons: the titles whose cut-off mark reached
// a threshold with the universities concerned (PanelCorte), and the
// weighting documents of the folder "pdf/" (PanelPonderacion). One panel
// shows at a time; closing the window hides it.

#include "look.h"
#include "requisitos.h"

#include <QList>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace sendera {

class TForm6 : public ScreenWindow {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    QWidget *PanelCorte = nullptr;
    QLabel *Imagecorte = nullptr;
    QLabel *LabelCorteSelecti = nullptr, *LabelCorte1 = nullptr, *LabelCorte2 = nullptr;
    QPushButton *Buttoncorte6 = nullptr, *Buttoncorte7 = nullptr, *ButtonCorte8 = nullptr;
    QTableWidget *L = nullptr;
    QLabel *LabelTotal = nullptr, *LabelMasde = nullptr, *LabelCorte3 = nullptr;
    QTableWidget *listCalc = nullptr;
    QPushButton *BotCerrar3 = nullptr;

    QWidget *PanelPonderacion = nullptr;
    QLabel *ImagePonderacion = nullptr;
    QWidget *PanelPonderacion2 = nullptr;
    QLabel *LabelPondera1 = nullptr, *LabelUni2 = nullptr, *LabelUnis = nullptr;
    QListWidget *ListUnis = nullptr;
    QPushButton *Botcerrar4 = nullptr;

    // The file name row `row` of ListUnis opens, exactly as listed.
    QString documentOfRow(int row) const;
    // The threshold rows of L, as stored.
    const QList<ThresholdEntry> &thresholdRows() const { return rows_; }

public slots:
    // Entry operations of the degrees screen's two title buttons: the
    // window in front with the cut-off panel, or with the weighting panel
    // and its list of documents read again.
    void showCutOffMarks();
    void showWeighting();

    void Buttoncorte6Click();
    void Buttoncorte7Click();
    void ButtonCorte8Click();
    // A click in L or listCalc: the universities of L's selected row.
    void LClick();
    void ListUnisDblClick(int row);
    void BotCerrar3Click();
    void Botcerrar4Click();

protected:
    void buildComponents() override;
    // The window-manager close hides the window, as its close buttons do.
    void closeEvent(QCloseEvent *event) override;

private:
    void fillThreshold(int threshold, const QPushButton *pressed);
    void showInFront();

    QList<ThresholdEntry> rows_;
};

// The window of the program (navigation().cutOffMarks), or nullptr before it
// exists.
TForm6 *cutOffMarksWindow();

} // namespace sendera
