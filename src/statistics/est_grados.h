#pragma once
// University statistics: national figures of enrolment, performance and
// employment by branch of knowledge, drawn as bar charts, with documents
// that say more. The degrees screen's information drop-down opens it.

#include "look.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPainter;
class QPushButton;

namespace sendera {

enum class DegreeChart { None, Enrolment, Performance, Employment };

struct DegreeRow {
    enum Kind { Heading, Bar, Empty, Note, ThreePart };
    Kind kind = Empty;
    QString name;
    double value = 0;
    QString label;
    int icon = 0;
    QString columnHeader;           // a note row: the column header beside it
    std::array<int, 3> parts{};     // a three-part row: Spain, the EU, the OECD
};

// The rows of a chart, from row 1, with its five branches sorted by value.
QList<DegreeRow> degreeChartRows(DegreeChart chart);
// The x where a bar of `value` ends.
int degreeBarEnd(DegreeChart chart, double value);
// y of row r (from 1).
constexpr int degreeRowY(int r) { return 35 * r - 25; }
// Draws the chart on a canvas of the help panel colour.
void drawDegreeChart(QPainter &p, const QSize &canvas, DegreeChart chart);

class DegreeChartBox;

class TFormEstGra : public ScreenWindow {
    Q_OBJECT
public:
    explicit TFormEstGra(QWidget *parent = nullptr);

    QFrame *PanelEst1 = nullptr;
    DegreeChartBox *chart1 = nullptr;
    QLabel *LabelEst1 = nullptr;
    QLabel *LabelEst2 = nullptr;
    QPushButton *ButtonRetroEsta = nullptr;
    QPushButton *ButtonMatricula = nullptr;
    QPushButton *ButtonDific = nullptr;
    QPushButton *ButtonTrabajo = nullptr;
    QLabel *LabelWeb = nullptr;
    QLabel *LabelPDF = nullptr;
    QPushButton *ButtonMas1 = nullptr;
    QPushButton *ButtonMas2 = nullptr;
    QPushButton *ButtonMas3 = nullptr;
    QPushButton *ButtonMas21 = nullptr;
    QPushButton *ButtonMas22 = nullptr;
    QPushButton *ButtonMas31 = nullptr;

    // The entry operation of the degrees screen's drop-down: the window as
    // it was left.
    void FormShow();

    void ButtonMatriculaClick();
    void ButtonDificClick();
    void ButtonTrabajoClick();
    void ButtonRetroEstaClick();
    void LabelWebClick();
    // Document k (0-5) of the folder "pdf/est/", or its web copy.
    void openDocument(int k);

    DegreeChart chart() const { return chart_; }

protected:
    void buildComponents() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showButtons(std::initializer_list<QWidget *> shown);
    void leave();

    DegreeChart chart_ = DegreeChart::None;
    friend class DegreeChartBox;
};

class DegreeChartBox : public QWidget {
    Q_OBJECT
public:
    DegreeChartBox(TFormEstGra *window, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TFormEstGra *window_;
};

} // namespace sendera
