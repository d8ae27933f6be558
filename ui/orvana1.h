#pragma once

#include "quiz/quiz_cycle.h"
#include "quiz/random.h"

#include <QMainWindow>
#include <QPalette>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;

namespace Ui {
class TfOrvana1;
}

/// The quiz's main window: its controls, its menus, and the handlers that pass what the user
/// did to the engine and show what the engine answers.
class TfOrvana1 : public QMainWindow {
    Q_OBJECT

public:
    /// Loads the stored layout and runs FormCreate; the seed is the generator's (tests fix it).
    explicit TfOrvana1(std::uint32_t seed = TickCountSeed(), QWidget *parent = nullptr);
    ~TfOrvana1() override;

    /// True once the user chose "End program" in the error dialog.
    bool EndRequested() const { return EndChosen; }
    /// The engine with the quiz state, for tests, and for the river list the map is read against.
    const TQuiz &Quiz() const { return Engine; }
    /// The map round's questions, drawn by the quiz from the program's one generator.
    TMapRoundDraws MapRoundDraws();

private:
    using THandler = void (TfOrvana1::*)();

    void LoadStoredLayout();
    void FormCreate(std::uint32_t seed);
    void BindHandlers();
    void BindMenuItem(QAction *item, THandler handler);
    void RunHandler(THandler handler);
    void EndProgram();

    void mQuizLengthClick();
    void mQuizDrainageClick();
    void mQuizDischargeClick();
    void mQuizOutflowClick();
    void mQuizContinentClick();
    void mQuizCountriesClick();
    void mQuizExitClick();
    void mOptionsQuestionsClick();
    void mOptionsList25Click();
    void mOptionsList50Click();
    void mOptionsList100Click();
    void mOptionsListFullClick();
    void mOptionsListAFClick();
    void moptionsListASClick();
    void moptionsListAS2Click();
    void moptionsListEUClick();
    void mOptionsListNAClick();
    void mOptionsListSAClick();
    void mOptionsOutFlowManualClick();
    void mOptionsOutflowSelectionClick();
    void mOptionsMilesClick();
    void mHelpHelpClick();
    void mHelpAboutClick();
    void mHelpMapClick();
    void btQuestionClick();

    void SelectQuizKind(const QAction *item);
    void SelectRiverList(QAction *item);
    void SelectOutflowEntry(bool manual);

    /// The answer as the engine's answer row shows it.
    TAnswer ReadAnswer() const;

    // One renderer for each thing the engine did; each reads the rest through its getters.
    void ShowNewQuiz();
    void ShowTitle();
    void ShowLengthUnit();
    void ShowStepResult(const TStepResult &result);
    void ShowRefusal(const TRefusal &refusal);
    void ShowNothingToAsk();
    void ShowQuestion(const TQuestion &question);
    void ShowVerdict(const TVerdict &verdict);
    /// The window after a failed load the user carried on from: the title and a notice only.
    void ShowDataNotLoaded();
    void ShowAnswerRow();
    void ShowCountryCaptions(const TCountryCaptions &captions);
    void ShowEvaluation(const QString &text, const QColor &colour);
    /// The evaluation heading, the score and the step: what every question moves on.
    void ShowProgress();
    void ShowScore();
    void ShowStep();

    std::unique_ptr<Ui::TfOrvana1> ui;
    TQuiz Engine;
    QPalette DefaultEvalPalette;
    bool EndChosen = false;

    // Entry k - 1 belongs to quiz kind k; QuizLabels[k + 4] is the unit label of kind k
    // (none for kinds 4 and 5). The window owns the controls.
    std::array<QLabel *, 10> QuizLabels{};
    std::array<QComboBox *, 5> QuizCombos{};
    std::array<QCheckBox *, 5> CountryBoxes{};
};

/// The program's main window, set at start-up.
extern TfOrvana1 *fOrvana1;
