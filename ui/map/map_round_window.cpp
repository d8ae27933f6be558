// The map window's side of a map round: the questions asked on the map, the answers judged by
// the round, the verdicts, the score and the summary.
#include "ui/final_message.h"
#include "ui/map/map.h"
#include "ui/map/plane.h"
#include "ui/map/view.h"
#include "ui/regional_settings.h"
#include "ui_map.h"

#include "river_data/text.h"

#include <QSignalBlocker>

#include <utility>

namespace {

QString FromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// "Questions: 3, correct: 2,\nfalse: 1, success: 67%", as the main window's grid counts, on two
// lines that the list's width holds.
QString ScoreText(const TScoreCells &cells)
{
    if (cells[0].empty())
        return QStringLiteral("Questions: 0");
    return QStringLiteral("Questions: %1, correct: %2,\nfalse: %3, success: %4")
        .arg(FromUtf8(TrimText(cells[0])), FromUtf8(TrimText(cells[1])), FromUtf8(TrimText(cells[2])),
             FromUtf8(TrimText(cells[3])));
}

// How far around a click the view widens after a wrong answer, in degrees north-south.
constexpr double ClickMargin = 2;

} // namespace

void TfMap::SetRoundDraws(TMapRoundDraws draws)
{
    RoundDraws = std::move(draws);
    OfferRound();
}

void TfMap::OfferRound()
{
    const bool idle = !Round;
    ui->btFindOnMap->setVisible(idle && RoundDraws.Round);
    ui->btFindOnMap->setEnabled(RoundCourses && !Atlas.QuizRunning);
    ui->btRoundStep->setVisible(!idle);
    ui->laMapScore->setVisible(!idle);
}

void TfMap::btFindOnMapClick()
{
    if (!RoundCourses || Atlas.QuizRunning || !RoundDraws.Round)
        return;
    std::vector<TMapQuestion> questions = RoundDraws.Round(*RoundCourses);
    if (questions.empty()) {
        ui->laMapCaption->setText(QStringLiteral("No river of the chosen river list has a course on the map."));
        return;
    }
    StartRound(std::move(questions));
}

void TfMap::StartRound(std::vector<TMapQuestion> questions)
{
    Round.emplace(std::move(questions), RoundCourses, ThousandsSeparator());
    OfferRound();
    AskQuestion();
}

void TfMap::AskQuestion()
{
    const TMapQuestion *question = Round ? Round->Question() : nullptr;
    if (!question)
        return;
    // The rule Round->QuestionOpen() states: nothing here names or singles out the river.
    const QString text = FromUtf8(QuestionText(*question));
    const bool naming = question->Kind == TMapQuestionKind::NameDrawn;
    ui->pbMap->SetNote(QPointF(), QString());
    {
        const QSignalBlocker quiet(ui->lbJudged);
        ui->lbJudged->clearSelection();
        ui->lbJudged->setCurrentItem(nullptr);
    }
    ui->lbJudged->setEnabled(naming);
    ui->edRiverName->clear();
    ui->edRiverName->setVisible(naming);
    ShowAtlasRivers();
    const QRectF region = RegionOf(question->RiverName);
    const auto path = Paths->Rivers.find(question->RiverName);
    if (naming && path != Paths->Rivers.end())
        ui->pbMap->AskName(path->second, region, text);
    else
        ui->pbMap->AskPlace(region, text);
    ui->laMapCaption->setText(QStringLiteral("Question %1 of %2: %3")
                                  .arg(Round->QuestionNumber())
                                  .arg(Round->Total())
                                  .arg(text));
    ui->btRoundStep->setText(QStringLiteral("Answer"));
    ui->btRoundStep->setAccessibleDescription(QString());
    // What a screen reader says where the keyboard goes: the question, on the list or the map.
    ui->lbJudged->setAccessibleDescription(naming ? text : QString());
    ShowRoundScore();
    if (naming)
        ui->lbJudged->setFocus();
    else
        ui->pbMap->setFocus();
}

QRectF TfMap::RegionOf(const std::string &river) const
{
    const TAtlasEntry *asked = AtlasEntryOf(river);
    std::vector<std::string> continent;
    for (const TAtlasEntry &entry : Atlas.Entries) {
        if (!asked || entry.River.Continent == asked->River.Continent)
            continent.push_back(entry.River.Name);
    }
    return RegionOfRivers(*Paths, continent);
}

const TAtlasEntry *TfMap::AtlasEntryOf(const std::string &river) const
{
    for (const TAtlasEntry &entry : Atlas.Entries) {
        if (entry.River.Name == river)
            return &entry;
    }
    return nullptr;
}

void TfMap::PlacePointed(const QPointF &planePoint)
{
    if (!Round)
        return;
    if (const std::optional<TMapVerdict> verdict =
            Round->AnswerClick({planePoint.x(), planePoint.y()}, ui->pbMap->Scale()))
        ShowVerdict(*verdict, planePoint);
}

void TfMap::AnswerName(const std::string &name)
{
    if (const std::optional<TMapVerdict> verdict = Round ? Round->AnswerName(name) : std::nullopt)
        ShowVerdict(*verdict, std::nullopt);
}

void TfMap::btRoundStepClick()
{
    if (!Round)
        return;
    if (Round->Step() == TMapRoundStep::Answered) {
        Round->AskNext();
        return AskQuestion();
    }
    const TMapQuestion *question = Round->Question();
    if (!Round->QuestionOpen() || !question)
        return;
    if (question->Kind != TMapQuestionKind::NameDrawn)
        return ui->pbMap->PointMarker();
    // A name typed in the box counts before the one chosen in the list.
    std::string name = ui->edRiverName->text().toStdString();
    const QListWidgetItem *chosen = ui->lbJudged->currentItem();
    const int row = chosen && chosen->isSelected() ? ui->lbJudged->row(chosen) : -1;
    if (TrimText(name).empty() && row >= 0 && static_cast<std::size_t>(row) < Atlas.Entries.size())
        name = Atlas.Entries[static_cast<std::size_t>(row)].River.Name;
    AnswerName(name);
}

void TfMap::ShowVerdict(const TMapVerdict &verdict, const std::optional<QPointF> &pointed)
{
    const TMapQuestion &question = *Round->Question();
    ui->pbMap->StopAsking();
    ui->edRiverName->hide();
    ui->lbJudged->setEnabled(true);
    ShowAtlasRivers();
    // The asked river as the atlas draws a chosen one, and where the learner pointed beside it.
    if (const TAtlasEntry *entry = AtlasEntryOf(question.RiverName)) {
        TRiverScene scene = SceneOf(*entry);
        scene.WronglyTicked.clear();
        scene.Missed.clear();
        ui->pbMap->ShowRiver(scene);
    }
    if (pointed && verdict.Kind == TVerdictKind::False) {
        const QRectF around(*pointed - QPointF(ClickMargin, ClickMargin), QSizeF(2 * ClickMargin, 2 * ClickMargin));
        ui->pbMap->SetView(Union(ui->pbMap->View(), around));
    }
    if (!verdict.PointedRiver.empty())
        ui->pbMap->SetNote(QPointF(verdict.PointedNear.X, verdict.PointedNear.Y),
                           QStringLiteral("That is the %1.").arg(FromUtf8(verdict.PointedRiver)));
    ui->laMapCaption->setText(FromUtf8(verdict.Text));
    ui->pbMap->setAccessibleDescription(FromUtf8(verdict.Text));
    ui->lbJudged->setAccessibleDescription(QString());
    ShowRoundScore();
    if (verdict.RoundOver)
        return FinishRound();
    ui->btRoundStep->setText(QStringLiteral("Next question"));
    // The keyboard goes to the button, where a screen reader says the verdict and the score.
    ui->btRoundStep->setAccessibleDescription(FromUtf8(verdict.Text) + u' ' +
                                              ui->laMapScore->text().replace(u'\n', u' '));
    ui->btRoundStep->setFocus();
}

void TfMap::ShowRoundScore()
{
    ui->laMapScore->setText(ScoreText(Round->ScoreCells()));
}

void TfMap::FinishRound()
{
    const TMapReview review = Round->Review();
    const std::size_t missed = Round->Missed().size();
    const QString summary = QStringLiteral("All questions have been done. Map round over: %1.")
                                .arg(ui->laMapScore->text().toLower().replace(u'\n', u' '));
    const bool practise = ShowFinalMessage(this, QStringLiteral("Orvana quiz"), summary,
                                           FromUtf8(MapReviewText(review)), PractiseCaption(missed));
    // Start in the main window may have ended the round while the message was open.
    if (!Round)
        return;
    if (practise && RoundDraws.Practice)
        return StartRound(RoundDraws.Practice(review));
    EndRound();
}

void TfMap::EndRound()
{
    Round.reset();
    ui->pbMap->StopAsking();
    ui->pbMap->SetNote(QPointF(), QString());
    ui->edRiverName->hide();
    ui->lbJudged->setEnabled(true);
    ui->lbJudged->setAccessibleDescription(QString());
    ShowAtlasRivers();
    OfferRound();
    ShowChosen();
}
