#include "ui/orvana1.h"

#include "quiz/atlas.h"
#include "quiz/review.h"
#include "river_data/load_data.h"
#include "ui/answer_lists.h"
#include "ui/contrast.h"
#include "ui/error_dialog.h"
#include "ui/final_message.h"
#include "ui/fonts.h"
#include "ui/help.h"
#include "ui/map/map.h"
#include "ui/map_pane.h"
#include "ui/menu_command.h"
#include "ui/program.h"
#include "ui/regional_settings.h"
#include "ui/return_key.h"
#include "ui/screen_fit.h"
#include "ui/window_toggle.h"
#include "ui_orvana1.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

TfOrvana1 *fOrvana1 = nullptr;

namespace {

const QString BoxCaption = QStringLiteral("Orvana quiz");

QString FromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

void ShowItems(QComboBox *combo, const TItemList &items)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.All().size()));
    for (const std::string &item : items.All())
        texts << FromUtf8(item);
    // One insertion for the whole list: the model tells its views once.
    combo->clear();
    combo->addItems(texts);
    combo->setCurrentIndex(items.Selected());
}

std::string SelectedText(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
}

QColor VerdictColour(TVerdictKind kind)
{
    switch (kind) {
    case TVerdictKind::Correct:
        return QColor(0, 255, 0);
    case TVerdictKind::CorrectAfterFolding:
        return QColor(255, 255, 0);
    case TVerdictKind::False:
        break;
    }
    return QColor(255, 0, 0);
}

// Labels and check boxes size themselves to their text, as the layout was drawn for. Measuring
// text is much of the window's creation, so a hidden one is fitted when it is shown.
void FitWidthToText(QWidget *widget)
{
    widget->resize(widget->sizeHint().width(), widget->height());
}

void ShowFitted(QWidget *widget, bool visible)
{
    if (visible)
        FitWidthToText(widget);
    widget->setVisible(visible);
}

void SetLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    if (!label->isHidden())
        FitWidthToText(label);
}

// The line of QuizLabels and QuizCombos the row stands on; -1 for the rows without a list.
int AnswerLine(TAnswerRow row)
{
    switch (row) {
    case TAnswerRow::Length:
        return 0;
    case TAnswerRow::DrainageArea:
        return 1;
    case TAnswerRow::Discharge:
        return 2;
    case TAnswerRow::OutflowList:
    case TAnswerRow::TypedOutflow:
        return 3;
    case TAnswerRow::Continent:
        return 4;
    case TAnswerRow::None:
    case TAnswerRow::CountryBoxes:
        break;
    }
    return -1;
}

// The map follows every step and every new quiz, through the atlas alone; it is created after
// this window.
void FollowOnMap(const TQuiz &quiz)
{
    if (fMap)
        fMap->FollowAtlas(AtlasOf(quiz));
}

QString ReplaceFirst(QString text, QChar from, QChar to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text[at] = to;
    return text;
}

} // namespace

TfOrvana1::TfOrvana1(std::uint32_t seed, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfOrvana1>()), Engine(ThousandsSeparator())
{
    LoadStoredLayout();
    BindHandlers();
    if (RunReported(this, [this, seed] { FormCreate(seed); }) == TErrorChoice::EndProgram)
        EndProgram();
    else if (!Engine.DataLoaded())
        ShowDataNotLoaded();
    // Also after a creation that failed half-way, before any answer row was chosen.
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->Label1, ui->laLength, ui->laULength, ui->laDrainage, ui->laUDrainage, ui->laOutflow, ui->laDischarge,
             ui->laUDischarge, ui->laContinent, ui->laEval, ui->laCountries, ui->cbCountry1, ui->cbCountry2,
             ui->cbCountry3, ui->cbCountry4, ui->cbCountry5}) {
        if (!control->isHidden())
            FitWidthToText(control);
    }
    // The keyboard starts on the one button, so that Return starts the quiz.
    ui->btQuestion->setFocus();
}

TfOrvana1::~TfOrvana1()
{
    if (fOrvana1 == this)
        fOrvana1 = nullptr;
}

TMapRoundDraws TfOrvana1::MapRoundDraws()
{
    return {[this](const TCourses &courses) { return Engine.MapRoundQuestions(courses); },
            [this](const TMapReview &review) { return Engine.MapPracticeQuestions(review); }};
}

void TfOrvana1::LoadStoredLayout()
{
    // Designer files cannot hold pixel font sizes; the layout's fonts are in pixels. Set before
    // the controls exist, so that they are created in it rather than laid out again for it.
    setFont(QuizFont(font(), 17));
    ui->setupUi(this);
    setWindowIcon(ProgramIcon());
    // The designed place; Designer files keep only the size of a top-level window.
    move(203, 211);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    KeepOnScreen(this);

    // The menu bar keeps the system's menu font, as native menus do.
    ui->mMenu->setFont(QApplication::font(ui->mMenu));
    ui->stTitle->setFont(WithPixelSize(ui->stTitle->font(), 20));
    for (QCheckBox *box : {ui->cbCountry1, ui->cbCountry2, ui->cbCountry3, ui->cbCountry4, ui->cbCountry5})
        box->setFont(WithPixelSize(box->font(), 13));

    ui->sgEval->ArrangeCells();
    WidenAnswerFields({ui->cobLength, ui->cobDrainage, ui->cobDischarge, ui->cobOutflow, ui->cobContinent});

    DefaultEvalPalette = ui->edEval->palette();
    const std::pair<QAction *, TQuizKind> quizKinds[] = {
        {ui->mQuizLength, TQuizKind::Length},   {ui->mQuizDrainage, TQuizKind::DrainageArea},
        {ui->mQuizDischarge, TQuizKind::Discharge}, {ui->mQuizOutflow, TQuizKind::Outflow},
        {ui->mQuizContinent, TQuizKind::Continent}, {ui->mQuizCountries, TQuizKind::Countries}};
    for (const auto &[item, kind] : quizKinds)
        item->setData(static_cast<int>(kind));
    const std::pair<QAction *, TRiverList> riverLists[] = {
        {ui->mOptionsList25, TRiverList::List25}, {ui->mOptionsList50, TRiverList::List50},
        {ui->mOptionsList100, TRiverList::List100}, {ui->mOptionsListFull, TRiverList::Full},
        {ui->mOptionsListAF, TRiverList::AF},       {ui->moptionsListAS, TRiverList::AS25},
        {ui->moptionsListAS2, TRiverList::AS50},    {ui->moptionsListEU, TRiverList::EU},
        {ui->mOptionsListNA, TRiverList::NA},       {ui->mOptionsListSA, TRiverList::SA}};
    for (const auto &[item, list] : riverLists)
        item->setData(static_cast<int>(list));
}

void TfOrvana1::BindHandlers()
{
    BindMenuItem(ui->mQuizLength, &TfOrvana1::mQuizLengthClick);
    BindMenuItem(ui->mQuizDrainage, &TfOrvana1::mQuizDrainageClick);
    BindMenuItem(ui->mQuizDischarge, &TfOrvana1::mQuizDischargeClick);
    BindMenuItem(ui->mQuizOutflow, &TfOrvana1::mQuizOutflowClick);
    BindMenuItem(ui->mQuizContinent, &TfOrvana1::mQuizContinentClick);
    BindMenuItem(ui->mQuizCountries, &TfOrvana1::mQuizCountriesClick);
    BindMenuItem(ui->mQuizExit, &TfOrvana1::mQuizExitClick);
    BindMenuItem(ui->mOptionsQuestions, &TfOrvana1::mOptionsQuestionsClick);
    BindMenuItem(ui->mOptionsList25, &TfOrvana1::mOptionsList25Click);
    BindMenuItem(ui->mOptionsList50, &TfOrvana1::mOptionsList50Click);
    BindMenuItem(ui->mOptionsList100, &TfOrvana1::mOptionsList100Click);
    BindMenuItem(ui->mOptionsListFull, &TfOrvana1::mOptionsListFullClick);
    BindMenuItem(ui->mOptionsListAF, &TfOrvana1::mOptionsListAFClick);
    BindMenuItem(ui->moptionsListAS, &TfOrvana1::moptionsListASClick);
    BindMenuItem(ui->moptionsListAS2, &TfOrvana1::moptionsListAS2Click);
    BindMenuItem(ui->moptionsListEU, &TfOrvana1::moptionsListEUClick);
    BindMenuItem(ui->mOptionsListNA, &TfOrvana1::mOptionsListNAClick);
    BindMenuItem(ui->mOptionsListSA, &TfOrvana1::mOptionsListSAClick);
    BindMenuItem(ui->mOptionsOutFlowManual, &TfOrvana1::mOptionsOutFlowManualClick);
    BindMenuItem(ui->mOptionsOutflowSelection, &TfOrvana1::mOptionsOutflowSelectionClick);
    BindMenuItem(ui->mOptionsMiles, &TfOrvana1::mOptionsMilesClick);
    BindMenuItem(ui->mHelpHelp, &TfOrvana1::mHelpHelpClick);
    BindMenuItem(ui->mHelpAbout, &TfOrvana1::mHelpAboutClick);
    BindMenuItem(ui->mHelpMap, &TfOrvana1::mHelpMapClick);
    connect(ui->btQuestion, &QPushButton::clicked, this, [this] { RunHandler(&TfOrvana1::btQuestionClick); });
    PressOnReturn(ui->btQuestion);
    AnswerOnReturn(ui->edOutflow, ui->btQuestion, [this] { return Engine.Step() == TQuizStep::Answer; });
}

void TfOrvana1::BindMenuItem(QAction *item, THandler handler)
{
    BindMenuCommand(item, [this, handler] { RunHandler(handler); });
}

void TfOrvana1::RunHandler(THandler handler)
{
    if (RunReported(this, [this, handler] { (this->*handler)(); }) == TErrorChoice::EndProgram)
        EndProgram();
}

void TfOrvana1::EndProgram()
{
    EndChosen = true;
    // Before the event loop runs there is no loop to leave; main() reads EndRequested instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
}

void TfOrvana1::FormCreate(std::uint32_t seed)
{
    // Fitted to their text with the rest of the controls once the answer rows are chosen.
    ui->laUDrainage->setText(ReplaceFirst(ui->laUDrainage->text(), u'2', QChar(0x00B2)));
    ui->laUDischarge->setText(ReplaceFirst(ui->laUDischarge->text(), u'3', QChar(0x00B3)));

    QuizLabels = {ui->laLength,  ui->laDrainage,  ui->laDischarge,  ui->laOutflow, ui->laContinent,
                  ui->laULength, ui->laUDrainage, ui->laUDischarge, nullptr,       nullptr};
    QuizCombos = {ui->cobLength, ui->cobDrainage, ui->cobDischarge, ui->cobOutflow, ui->cobContinent};
    CountryBoxes = {ui->cbCountry1, ui->cbCountry2, ui->cbCountry3, ui->cbCountry4, ui->cbCountry5};

    for (std::size_t i = 0; i < QuizCombos.size(); ++i) {
        QuizLabels[i]->move(QuizLabels[i]->x(), 68);
        QuizCombos[i]->move(QuizCombos[i]->x(), 64);
        if (QuizLabels[i + 5])
            QuizLabels[i + 5]->move(QuizLabels[i + 5]->x(), 68);
    }
    ui->edOutflow->move(ui->edOutflow->x(), 64);

    for (std::size_t i = 0; i < CountryBoxes.size(); ++i)
        CountryBoxes[i]->move(static_cast<int>(i) * 175 + 10, 152);

    ui->edEval->move(ui->edEval->x(), 191);
    ui->btQuestion->move(741, 191);

    resize(width(), 245);

    TRivers rivers;
    TAllContinentData continents;
    LoadRiverData(rivers, continents);
    Engine.Prepare(std::move(rivers), std::move(continents), seed);
    ShowItems(ui->cobDrainage, Engine.DrainageList());
    ShowItems(ui->cobDischarge, Engine.DischargeList());
    ShowItems(ui->cobLength, Engine.LengthList());
    ui->mQuizLength->trigger();
}

void TfOrvana1::mQuizLengthClick()
{
    SelectQuizKind(ui->mQuizLength);
}

void TfOrvana1::mQuizDrainageClick()
{
    SelectQuizKind(ui->mQuizDrainage);
}

void TfOrvana1::mQuizDischargeClick()
{
    SelectQuizKind(ui->mQuizDischarge);
}

void TfOrvana1::mQuizOutflowClick()
{
    SelectQuizKind(ui->mQuizOutflow);
}

void TfOrvana1::mQuizContinentClick()
{
    SelectQuizKind(ui->mQuizContinent);
}

void TfOrvana1::mQuizCountriesClick()
{
    SelectQuizKind(ui->mQuizCountries);
}

void TfOrvana1::mQuizExitClick()
{
    close();
}

void TfOrvana1::mOptionsQuestionsClick()
{
    const QString proposed = FromUtf8(Engine.ProposedQuestions());
    bool confirmed = false;
    const QString text = QInputDialog::getText(this, BoxCaption, QStringLiteral("Number of questions"),
                                               QLineEdit::Normal, proposed, &confirmed);
    Engine.SetQuestionsOption((confirmed ? text : proposed).toStdString());
}

void TfOrvana1::mOptionsList25Click()
{
    SelectRiverList(ui->mOptionsList25);
}

void TfOrvana1::mOptionsList50Click()
{
    SelectRiverList(ui->mOptionsList50);
}

void TfOrvana1::mOptionsList100Click()
{
    SelectRiverList(ui->mOptionsList100);
}

void TfOrvana1::mOptionsListFullClick()
{
    SelectRiverList(ui->mOptionsListFull);
}

void TfOrvana1::mOptionsListAFClick()
{
    SelectRiverList(ui->mOptionsListAF);
}

void TfOrvana1::moptionsListASClick()
{
    SelectRiverList(ui->moptionsListAS);
}

void TfOrvana1::moptionsListAS2Click()
{
    SelectRiverList(ui->moptionsListAS2);
}

void TfOrvana1::moptionsListEUClick()
{
    SelectRiverList(ui->moptionsListEU);
}

void TfOrvana1::mOptionsListNAClick()
{
    SelectRiverList(ui->mOptionsListNA);
}

void TfOrvana1::mOptionsListSAClick()
{
    SelectRiverList(ui->mOptionsListSA);
}

void TfOrvana1::mOptionsOutFlowManualClick()
{
    SelectOutflowEntry(true);
}

void TfOrvana1::mOptionsOutflowSelectionClick()
{
    SelectOutflowEntry(false);
}

void TfOrvana1::mOptionsMilesClick()
{
    ui->mOptionsMiles->setChecked(!ui->mOptionsMiles->isChecked());
    Engine.ChangeLengthUnit(ui->mOptionsMiles->isChecked());
    ShowLengthUnit();
    FollowOnMap(Engine);
}

void TfOrvana1::mHelpHelpClick()
{
    if (fHelp)
        ToggleShown(fHelp);
}

void TfOrvana1::mHelpAboutClick()
{
    QMessageBox::information(this, QStringLiteral("About \"Orvana1\""),
                             QStringLiteral("Orvana quiz:\r\nRivers of the world.\r\n\r\n"
                                            "Version %1, %2, by the Orvana1 developers")
                                 .arg(ProgramVersion(), ProgramReleaseMonth()));
}

void TfOrvana1::mHelpMapClick()
{
    // Before any step the map has not seen the quiz: it offers the material from its first show.
    FollowOnMap(Engine);
    // During a quiz the keyboard stays with the question: Return still answers.
    if (fMap)
        ToggleMap(fMap, Engine.Running() ? TShowFocus::Leave : TShowFocus::Take);
}

void TfOrvana1::btQuestionClick()
{
    ShowStepResult(Engine.QuestionClick(ReadAnswer()));
}

void TfOrvana1::SelectQuizKind(const QAction *item)
{
    Engine.SelectKind(static_cast<TQuizKind>(item->data().toInt()));
    ShowNewQuiz();
}

void TfOrvana1::SelectRiverList(QAction *item)
{
    const QList<QAction *> listItems = ui->mOptionsList->actions();
    for (QAction *listItem : listItems) {
        if (listItem->data().isValid())
            listItem->setChecked(listItem == item);
    }
    Engine.SelectRiverList(static_cast<TRiverList>(item->data().toInt()));
    ShowTitle();
}

void TfOrvana1::SelectOutflowEntry(bool manual)
{
    ui->mOptionsOutFlowManual->setChecked(manual);
    ui->mOptionsOutflowSelection->setChecked(!manual);
    Engine.SelectOutflowEntry(manual);
    const TAnswerRow row = Engine.AnswerRow();
    if (row == TAnswerRow::OutflowList)
        ShowItems(ui->cobOutflow, TItemList());
    if (row == TAnswerRow::OutflowList || row == TAnswerRow::TypedOutflow)
        ShowAnswerRow();
}

TAnswer TfOrvana1::ReadAnswer() const
{
    const TAnswerRow row = Engine.AnswerRow();
    if (row == TAnswerRow::CountryBoxes) {
        TCountryChecks checked{};
        for (std::size_t i = 0; i < CountryBoxes.size(); ++i)
            checked[i] = CountryBoxes[i]->isChecked();
        return checked;
    }
    if (row == TAnswerRow::TypedOutflow)
        return ui->edOutflow->text().toStdString();
    const int line = AnswerLine(row);
    return line < 0 ? std::string() : SelectedText(QuizCombos[static_cast<std::size_t>(line)]);
}

void TfOrvana1::ShowNewQuiz()
{
    ShowTitle();
    const TAnswerRow row = Engine.AnswerRow();
    if (row == TAnswerRow::OutflowList)
        ShowItems(ui->cobOutflow, TItemList());
    if (row != TAnswerRow::CountryBoxes) {
        for (QComboBox *combo : QuizCombos)
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
    ShowAnswerRow();
    if (row == TAnswerRow::CountryBoxes)
        ShowCountryCaptions(Engine.CountryCaptions());
    if (row == TAnswerRow::TypedOutflow)
        ui->edOutflow->clear();
    ui->edName->clear();
    ShowEvaluation(Engine.DataLoaded() ? QString() : FromUtf8(DataNotLoadedText), QColor());
    ShowProgress();
    FollowOnMap(Engine);
}

void TfOrvana1::ShowTitle()
{
    ui->stTitle->setText(FromUtf8(Engine.Title()));
}

void TfOrvana1::ShowLengthUnit()
{
    ShowItems(ui->cobLength, Engine.LengthList());
    SetLabelText(ui->laULength, FromUtf8(Engine.LengthUnit()));
}

void TfOrvana1::ShowStepResult(const TStepResult &result)
{
    // Before a final message keeps the user busy.
    FollowOnMap(Engine);
    std::visit(
        [this](const auto &step) {
            using TStep = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<TStep, TRefusal>)
                ShowRefusal(step);
            else if constexpr (std::is_same_v<TStep, TNothingToAsk>)
                ShowNothingToAsk();
            else if constexpr (std::is_same_v<TStep, TQuestion>)
                ShowQuestion(step);
            else
                ShowVerdict(step);
        },
        result);
}

void TfOrvana1::ShowRefusal(const TRefusal &refusal)
{
    QMessageBox box(QMessageBox::Critical, BoxCaption, FromUtf8(refusal.Message), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TfOrvana1::ShowNothingToAsk()
{
    ShowProgress();
}

void TfOrvana1::ShowProgress()
{
    SetLabelText(ui->laEval, FromUtf8(Engine.EvalLabel()));
    ShowScore();
    ShowStep();
}

void TfOrvana1::ShowQuestion(const TQuestion &question)
{
    if (question.Outflows)
        ShowItems(ui->cobOutflow, *question.Outflows);
    if (question.Countries)
        ShowCountryCaptions(*question.Countries);
    for (QCheckBox *box : CountryBoxes)
        box->setChecked(false);
    ui->edOutflow->clear();
    ui->edName->setText(FromUtf8(question.RiverName));
    ShowEvaluation(QString(), QColor());
    ShowProgress();
}

void TfOrvana1::ShowVerdict(const TVerdict &verdict)
{
    ShowEvaluation(FromUtf8(verdict.Text), VerdictColour(verdict.Kind));
    ShowScore();
    if (!verdict.QuizOver) {
        ShowStep();
        return;
    }
    // The button and the menu follow once the final message is closed.
    const std::vector<std::size_t> missed = MissedRivers(Engine.Review());
    const bool practiseChosen = ShowFinalMessage(this, BoxCaption, QString::fromUtf8(QuizOverText),
                                                 FromUtf8(ReviewText(Engine.Review())), PractiseCaption(missed.size()));
    ShowStep();
    if (practiseChosen)
        ShowStepResult(Engine.StartOver(missed));
}

void TfOrvana1::ShowDataNotLoaded()
{
    ShowAnswerRow();
    ShowEvaluation(FromUtf8(DataNotLoadedText), QColor());
}

void TfOrvana1::ShowAnswerRow()
{
    const TAnswerRow row = Engine.AnswerRow();
    const int line = AnswerLine(row);
    ui->edOutflow->hide();
    for (std::size_t i = 0; i < QuizCombos.size(); ++i) {
        const bool visible = static_cast<int>(i) == line;
        ShowFitted(QuizLabels[i], visible);
        QuizCombos[i]->setVisible(visible);
        if (QuizLabels[i + 5])
            ShowFitted(QuizLabels[i + 5], visible);
    }
    if (row == TAnswerRow::TypedOutflow) {
        ui->cobOutflow->hide();
        ui->edOutflow->show();
    }
    const bool countries = row == TAnswerRow::CountryBoxes;
    ShowFitted(ui->laCountries, countries);
    for (QCheckBox *box : CountryBoxes)
        ShowFitted(box, countries);
}

void TfOrvana1::ShowCountryCaptions(const TCountryCaptions &captions)
{
    for (std::size_t i = 0; i < CountryBoxes.size(); ++i) {
        CountryBoxes[i]->setText(FromUtf8(captions[i]));
        FitWidthToText(CountryBoxes[i]);
        // With too few candidate countries the boxes left over have nothing to offer.
        CountryBoxes[i]->setVisible(!captions[i].empty());
    }
}

void TfOrvana1::ShowEvaluation(const QString &text, const QColor &colour)
{
    // The field takes its 15-pixel font with its first text: empty, it shows nothing the font
    // changes, and setting up one more font is a good part of the time to the first drawing.
    if (!text.isEmpty() && ui->edEval->font().pixelSize() != 15)
        ui->edEval->setFont(WithPixelSize(ui->edEval->font(), 15));
    ui->edEval->setText(text);
    QPalette palette = DefaultEvalPalette;
    // The verdict's colour stays whatever the user's palette; its text is chosen to be read on it.
    if (colour.isValid()) {
        palette.setColor(QPalette::Base, colour);
        palette.setColor(QPalette::Text, ReadableTextOn(colour));
    }
    ui->edEval->setPalette(palette);
}

void TfOrvana1::ShowScore()
{
    const TScoreCells &cells = Engine.ScoreCells();
    for (int row = 0; row < 4; ++row)
        ui->sgEval->item(row, 1)->setText(FromUtf8(cells[static_cast<std::size_t>(row)]));
}

void TfOrvana1::ShowStep()
{
    ui->btQuestion->setText(FromUtf8(StepCaption(Engine.Step())));
    ui->mOptions->setEnabled(!Engine.Running());
}
