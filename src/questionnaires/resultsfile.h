#pragma once
// What the result screens of the questionnaires share: the student's name
// that heads every printout and names the saved file, and the saving of a
// result document as a text file.

#include <QString>
#include <QStringList>

class QWidget;

namespace sendera {

constexpr int studentNameMax = 45;

// The process-wide student name: asked once before the first print or save
// and kept until a questionnaire starts again.
struct ResultsState {
    QString studentName;
};
ResultsState &resultsState();
// Forgets the name (a questionnaire starts again).
void resetResultsState();

// Asks the name with the notice dialog (text 339 and the name box, showing
// the name kept so far); an empty box asks again. True with the name kept
// (at most 45 characters) on "yes"; false, name unchanged, otherwise.
bool askStudentName();

// The file name the save dialog suggests for `name`: "/" and control
// characters become "_"; an empty name suggests "resultados".
QString suggestedFileName(const QString &name);

// Writes `lines` (one text line each, Latin-1 as every text of the data
// folder) to `path` through a save file; false when any step fails.
bool writeResultLines(const QString &path, const QStringList &lines);

enum class SaveOutcome { Saved, Cancelled, Failed };
// The save dialog (extension "TXT", the suggested name from the student
// name), then the file. A failure shows the program's message ("Lo siento.
// No puedo grabar."); a cancel shows nothing.
SaveOutcome saveResults(const QStringList &lines, QWidget *parent);

} // namespace sendera
