#include "load_in_folder.h"
#include "quiz/atlas.h"
#include "quiz/quiz_cycle.h"
#include "quiz_fixture.h"
#include "quiz_view/quiz_test_view.h"

#include <QtTest>

#include <algorithm>
#include <variant>

Q_DECLARE_METATYPE(TQuizKind)

namespace {

const QString Fixture = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");
// The fixture's rivers in the list's order.
const QStringList FixtureRivers = {"Alpha", "Beta", "Gamma-Wide-Mountains", "Delta"};

// What a scripted quiz did.
struct TScript {
    QStringList Asked;        ///< the rivers asked, in order
    QList<bool> Right;        ///< for each river judged, whether it was answered right
    QString Open;             ///< the river of the question open at the end; "" for none
};

TAnswer AnswerFor(const TQuiz &quiz, bool right)
{
    if (quiz.AnswerRow() == TAnswerRow::CountryBoxes)
        return TCountryChecks{}; // nothing ticked: the basin is missed
    return right ? Inspect(quiz).CorrectAnswer() : std::string("no such answer");
}

// Runs the steps, one letter each: S the question button on Start or Question, R and W an
// answer right or false, P a practice round over the rivers answered false, M lengths in miles.
// A step the quiz answers otherwise than the script expects ends the test.
TScript Run(TQuiz &quiz, const QString &steps)
{
    TScript script;
    for (const QChar step : steps) {
        TStepResult result;
        if (step == u'M') {
            quiz.ChangeLengthUnit(true);
            continue;
        }
        if (step == u'P') {
            result = quiz.StartOver(MissedRivers(quiz.Review()));
        } else if (step == u'S') {
            result = quiz.QuestionClick(std::string());
        } else {
            const bool right = step == u'R';
            result = quiz.QuestionClick(AnswerFor(quiz, right));
            if (!std::holds_alternative<TVerdict>(result))
                qFatal("step %c judged nothing", char(step.unicode()));
            script.Right << right;
            script.Open.clear();
            continue;
        }
        const auto *question = std::get_if<TQuestion>(&result);
        if (!question)
            qFatal("step %c asked nothing", char(step.unicode()));
        script.Asked << Q(question->RiverName);
        script.Open = script.Asked.last();
    }
    return script;
}

} // namespace

class TestAtlas : public QObject {
    Q_OBJECT

private slots:
    void atMoments_data();
    void atMoments();
};

void TestAtlas::atMoments_data()
{
    QTest::addColumn<TQuizKind>("kind");
    QTest::addColumn<QString>("steps");
    // The asked rivers the atlas lists as judged, by their place in the order asked, then
    // whether the rest of the material follows them.
    QTest::addColumn<QList<int>>("judged");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("unit");

    const auto length = TQuizKind::Length;
    QTest::newRow("before Start: the whole material") << length << "" << QList<int>{} << true << false << "km";
    QTest::newRow("before Start, in miles") << length << "M" << QList<int>{} << true << false << "mi";
    QTest::newRow("the first question open: nothing") << length << "S" << QList<int>{} << false << true << "km";
    QTest::newRow("after a verdict: the river judged") << length << "SR" << QList<int>{0} << false << true << "km";
    QTest::newRow("the next question open: the judged alone") << length << "SRS" << QList<int>{0} << false << true
                                                                << "km";
    QTest::newRow("after the final message: the judged, then the rest")
        << length << "SRSWSRSW" << QList<int>{0, 1, 2, 3} << true << false << "km";
    // A discharge quiz asks three: the fourth river has no discharge, and follows the judged.
    QTest::newRow("after a discharge quiz's final message: the river never asked follows")
        << TQuizKind::Discharge << "SRSWSR" << QList<int>{0, 1, 2} << true << false << "km";
    QTest::newRow("a practice round's first question open: nothing")
        << length << "SRSWSRSWP" << QList<int>{} << false << true << "km";
    QTest::newRow("a practice round's verdict: only the round's river")
        << length << "SRSWSRSWPR" << QList<int>{4} << false << true << "km";
    QTest::newRow("after a practice round's final message")
        << length << "SRSWSRSWPRSR" << QList<int>{4, 5} << true << false << "km";
    QTest::newRow("a countries verdict: the basin missed")
        << TQuizKind::Countries << "SW" << QList<int>{0} << false << true << "km";
}

void TestAtlas::atMoments()
{
    QFETCH(TQuizKind, kind);
    QFETCH(QString, steps);
    QFETCH(QList<int>, judged);
    QFETCH(bool, rest);
    QFETCH(bool, running);
    QFETCH(QString, unit);
    TRivers rivers;
    TAllContinentData continents;
    LoadRiverDataIn(Fixture, rivers, continents);
    TQuiz quiz(",");
    quiz.Prepare(std::move(rivers), std::move(continents), 3);
    quiz.SelectKind(kind);
    const TScript script = Run(quiz, steps);
    const TAtlas atlas = AtlasOf(quiz);

    // The labels and names expected: the judged in the order asked, then the rest in the list's.
    QStringList names;
    QStringList expected;
    for (const int asked : judged) {
        names << script.Asked[asked];
        expected << script.Asked[asked] + (script.Right[asked] ? " - right" : " - false");
    }
    const QStringList judgedNames = names;
    for (const QString &river : FixtureRivers) {
        if (rest && !judgedNames.contains(river)) {
            names << river;
            expected << river;
        }
    }
    QStringList labels;
    for (const TAtlasEntry &entry : atlas.Entries)
        labels << Q(AtlasLabel(entry));
    QCOMPARE(labels, expected);
    QCOMPARE(QTexts(atlas.Names()), names);
    QCOMPARE(atlas.QuizRunning, running);
    QCOMPARE(Q(atlas.LengthUnit), unit);
    if (judged.isEmpty())
        QVERIFY(!atlas.LastJudged());
    else
        QCOMPARE(atlas.LastJudged(), std::optional<std::size_t>(judged.size() - 1));

    // The open question's river is nowhere in the atlas, which holds only its entries.
    if (!script.Open.isEmpty())
        QVERIFY2(!QTexts(atlas.Names()).contains(script.Open), qPrintable(script.Open));

    // A countries answer is carried with its entry; the other kinds carry none.
    for (const TAtlasEntry &entry : atlas.Entries) {
        const bool countries = entry.Judged && entry.Judged->QuizKind == TQuizKind::Countries;
        QCOMPARE(QTexts(entry.Answer.Missed), countries ? QTexts(entry.River.Countries) : QStringList());
        QVERIFY(entry.Answer.WronglyTicked.empty());
    }
}

QTEST_APPLESS_MAIN(TestAtlas)
#include "test_atlas.moc"
