#include "quiz/map_round.h"
#include "quiz/quiz_cycle.h"
#include "quiz_fixture.h"
#include "source_texts.h"

#include <QtTest>

#include <map>
#include <memory>
#include <set>

Q_DECLARE_METATYPE(TMapQuestionKind)
Q_DECLARE_METATYPE(TVerdictKind)

namespace {

std::shared_ptr<const TCourses> FixtureCourses()
{
    static const auto courses =
        std::make_shared<const TCourses>(ReadMapMaterial(ORVANA1_TEST_DATA "/map_round/map.txt"));
    return courses;
}

// A round of one question about the river of the fixture.
TMapRound OneQuestion(TMapQuestionKind kind, const std::string &river)
{
    return TMapRound({{kind, river, 0}}, FixtureCourses());
}

TPlanePoint At(double lon, double lat)
{
    return PlaneOf({lon, lat});
}

// The fixture's rivers as a river list: "Tributary" shares its name with a country of its
// basin; "Lost River" has no course.
TRivers FixtureRivers()
{
    return {MakeRiver("Main River", "EU", 3000, 1900, 500000, 5000, "Sea", {"Land One", "Land Two"}),
            MakeRiver("Tributary", "EU", 2000, 1200, 500000, 5000, "Main River", {"Land One", "Tributary"}),
            MakeRiver("Lost River", "EU", 1900, 1100, 500000, 5000, "Sea", {"Land One"}),
            MakeRiver("Dry River", "EU", 1800, 1100, 500000, 5000, "Sea", {"Land Two"}),
            MakeRiver("Río Seco", "EU", 1700, 1000, 500000, 5000, "Sea", {"Land Two"})};
}

} // namespace

class TestMapRound : public QObject {
    Q_OBJECT

private slots:
    // The view here draws 10 pixels a degree north-south: the pointing tolerance of 8 pixels is
    // 0.8°, the end's 12 pixels 1.2°, the naming reach 2.4°.
    void clickJudged_data()
    {
        QTest::addColumn<TMapQuestionKind>("kind");
        QTest::addColumn<QString>("river");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("pixelsPerDegree");
        QTest::addColumn<double>("eastWest");
        QTest::addColumn<TVerdictKind>("verdict");
        QTest::addColumn<QString>("pointed");
        const auto point = TMapQuestionKind::PointAt;
        const auto end = TMapQuestionKind::PointAtEnd;
        const auto right = TVerdictKind::Correct;
        const auto wrong = TVerdictKind::False;
        QTest::newRow("on the line") << point << "Main River" << 3.0 << 0.0 << 10.0 << 1.0 << right << "";
        QTest::newRow("just inside the tolerance") << point << "Main River" << 1.0 << 0.79 << 10.0 << 1.0 << right << "";
        QTest::newRow("just outside, the asked river not named")
            << point << "Main River" << 1.0 << 0.81 << 10.0 << 1.0 << wrong << "";
        QTest::newRow("zoomed in, the same degrees are far")
            << point << "Main River" << 1.0 << 0.5 << 100.0 << 1.0 << wrong << "";
        QTest::newRow("on the mouth mark beyond the line's end")
            << point << "Main River" << 11.2 << 0.0 << 10.0 << 1.0 << right << "";
        QTest::newRow("on its delta's arm") << point << "Main River" << 9.45 << -1.8 << 10.0 << 1.0 << right << "";
        QTest::newRow("where the tributary crosses it") << point << "Main River" << 5.0 << 0.1 << 10.0 << 1.0 << right << "";
        QTest::newRow("on the tributary away from it")
            << point << "Main River" << 5.1 << 3.0 << 10.0 << 1.0 << wrong << "Tributary";
        QTest::newRow("the tributary asked, on the main river")
            << point << "Tributary" << 7.0 << 0.0 << 10.0 << 1.0 << wrong << "Main River";
        QTest::newRow("the sea") << point << "Main River" << 40.0 << -30.0 << 10.0 << 1.0 << wrong << "";
        // At 60°N the view draws a degree east-west half as long: 1.5° east of the line is 7.5 pixels.
        QTest::newRow("east of a northern line, shrunk")
            << point << "Río Seco" << 31.5 << 61.0 << 10.0 << 0.5 << right << "";
        QTest::newRow("the same click, not shrunk") << point << "Río Seco" << 31.5 << 61.0 << 10.0 << 1.0 << wrong << "";

        QTest::newRow("end: on the mouth mark") << end << "Main River" << 10.5 << 0.0 << 10.0 << 1.0 << right << "";
        QTest::newRow("end: within its pixels, 111 km off")
            << end << "Main River" << 10.5 << 1.0 << 10.0 << 1.0 << right << "";
        QTest::newRow("end: beyond its pixels and the ground's 40 km")
            << end << "Main River" << 10.5 << 1.3 << 10.0 << 1.0 << wrong << "";
        QTest::newRow("end: zoomed in, 33 km on the ground")
            << end << "Main River" << 10.5 << 0.3 << 1000.0 << 1.0 << right << "";
        QTest::newRow("end: zoomed in, 44 km on the ground")
            << end << "Main River" << 10.5 << 0.4 << 1000.0 << 1.0 << wrong << "";
        QTest::newRow("end: at its delta arm's mouth") << end << "Main River" << 9.5 << -2.0 << 10.0 << 1.0 << right << "";
        QTest::newRow("end: where the arm leaves the course") << end << "Main River" << 9.0 << 0.0 << 10.0 << 1.0 << wrong << "";
        QTest::newRow("end: on its own line, far from the end")
            << end << "Main River" << 2.0 << 0.0 << 10.0 << 1.0 << wrong << "";
        QTest::newRow("end: at the confluence, the tributary's end")
            << end << "Tributary" << 5.0 << 0.0 << 10.0 << 1.0 << wrong << "Main River";
        QTest::newRow("end without a mark: the course's end nearest the outlet")
            << end << "Dry River" << 25.0 << 0.0 << 10.0 << 1.0 << right << "";
        QTest::newRow("end without a mark: not its other end")
            << end << "Dry River" << 20.0 << 0.0 << 10.0 << 1.0 << wrong << "";
    }
    void clickJudged()
    {
        QFETCH(TMapQuestionKind, kind);
        QFETCH(QString, river);
        QFETCH(double, lon);
        QFETCH(double, lat);
        QFETCH(double, pixelsPerDegree);
        QFETCH(double, eastWest);
        QFETCH(TVerdictKind, verdict);
        QFETCH(QString, pointed);
        TMapRound round = OneQuestion(kind, S(river));
        const std::optional<TMapVerdict> judged = round.AnswerClick(At(lon, lat), {pixelsPerDegree, eastWest});
        QVERIFY(judged);
        QCOMPARE(judged->Kind, verdict);
        QCOMPARE(Q(judged->PointedRiver), pointed);
        QCOMPARE(Q(judged->Text).startsWith(verdict == TVerdictKind::False ? "False. " : "Right. "), true);
        QVERIFY2(judged->Text.find(S(river)) != std::string::npos, judged->Text.c_str());
        if (!pointed.isEmpty()) {
            QVERIFY2(judged->Text.find("That is the " + S(pointed) + ",") != std::string::npos, judged->Text.c_str());
            // The place the window writes the name at: on that line, within the naming reach.
            const TRiverCourse *course = FixtureCourses()->Find(S(pointed));
            QVERIFY(DistanceToLines(*course, judged->PointedNear, eastWest) < 1e-9);
            QVERIFY(PlaneDistance(judged->PointedNear, At(lon, lat), eastWest) <= NamingReachPixels / pixelsPerDegree);
        }
        QCOMPARE(round.Review().size(), std::size_t(1));
        QCOMPARE(round.Review().front().Verdict, verdict);
    }

    void clickGiven_data()
    {
        QTest::addColumn<TMapQuestionKind>("kind");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("lat");
        QTest::addColumn<QString>("line");
        QTest::newRow("right") << TMapQuestionKind::PointAt << 3.0 << 0.0
                               << "1. Point at the Main River: clicked on its course - right";
        QTest::newRow("on another river") << TMapQuestionKind::PointAt << 5.0 << -3.0
                                          << "1. Point at the Main River: clicked on the Tributary - false";
        QTest::newRow("on no river") << TMapQuestionKind::PointAt << 40.0 << 40.0
                                     << "1. Point at the Main River: clicked on no river - false";
        // 1° of latitude is 111 km.
        QTest::newRow("the end, in km") << TMapQuestionKind::PointAtEnd << 10.5 << 3.0
                                        << "1. Point where the Main River ends: clicked 334\u00A0km from its end - false";
        QTest::newRow("thousands grouped") << TMapQuestionKind::PointAtEnd << 10.5 << 30.0
                                           << "1. Point where the Main River ends: clicked 3,336\u00A0km from its end - false";
    }
    void clickGiven()
    {
        QFETCH(TMapQuestionKind, kind);
        QFETCH(double, lon);
        QFETCH(double, lat);
        QFETCH(QString, line);
        TMapRound round({{kind, "Main River", 0}}, FixtureCourses(), ",");
        QVERIFY(round.AnswerClick(At(lon, lat), {10, 1}));
        QCOMPARE(Q(MapReviewText(round.Review())), line);
    }

    void nameJudged_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TVerdictKind>("verdict");
        QTest::addColumn<QString>("text");
        QTest::newRow("as spelled") << "Río Seco" << "Río Seco" << TVerdictKind::Correct << "Right. That is the Río Seco.";
        QTest::newRow("blanks around") << "Río Seco" << "  Río Seco " << TVerdictKind::Correct
                                       << "Right. That is the Río Seco.";
        QTest::newRow("without the accent") << "Río Seco" << "Rio Seco" << TVerdictKind::CorrectAfterFolding
                                            << "Right. That is the Río Seco, so spelled.";
        QTest::newRow("another accent of the table") << "Paraná" << "Paranà" << TVerdictKind::CorrectAfterFolding
                                                     << "Right. That is the Paraná, so spelled.";
        QTest::newRow("an accent the table has not") << "Río Seco" << "Rìo Seco" << TVerdictKind::False
                                                     << "False. That is the Río Seco, not Rìo Seco.";
        QTest::newRow("capitals with their accent") << "Río Seco" << "RÍO SECO" << TVerdictKind::CorrectAfterFolding
                                                    << "Right. That is the Río Seco, so spelled.";
        QTest::newRow("small letters") << "Main River" << "main river" << TVerdictKind::CorrectAfterFolding
                                       << "Right. That is the Main River, so spelled.";
        QTest::newRow("a dotless i typed plain") << "Kızılırmak" << "Kizilirmak" << TVerdictKind::CorrectAfterFolding
                                                 << "Right. That is the Kızılırmak, so spelled.";
        QTest::newRow("an umlaut typed as its pair") << "Göta älv" << "Goeta aelv" << TVerdictKind::CorrectAfterFolding
                                                     << "Right. That is the Göta älv, so spelled.";
        QTest::newRow("another river") << "Main River" << "Tributary" << TVerdictKind::False
                                       << "False. That is the Main River, not Tributary.";
        QTest::newRow("a part of the name") << "Main River" << "Main" << TVerdictKind::False
                                            << "False. That is the Main River, not Main.";
        QTest::newRow("nothing") << "Main River" << "" << TVerdictKind::False << "False. That is the Main River.";
    }
    void nameJudged()
    {
        QFETCH(QString, asked);
        QFETCH(QString, typed);
        QFETCH(TVerdictKind, verdict);
        QFETCH(QString, text);
        TMapRound round = OneQuestion(TMapQuestionKind::NameDrawn, S(asked));
        const std::optional<TMapVerdict> judged = round.AnswerName(S(typed));
        QVERIFY(judged);
        QCOMPARE(judged->Kind, verdict);
        QCOMPARE(Q(judged->Text), text);
        QCOMPARE(Q(round.Review().front().Given), "answered \"" + typed + "\"");
    }

    // Each kind takes only its own answer, and only while its question is open.
    void answersOutOfTurn()
    {
        TMapRound round({{TMapQuestionKind::NameDrawn, "Main River", 0}, {TMapQuestionKind::PointAt, "Tributary", 1}},
                        FixtureCourses());
        QVERIFY(!round.AnswerClick(At(3, 0), {10, 1}));
        QVERIFY(!round.AskNext());
        QVERIFY(round.AnswerName("Main River"));
        QCOMPARE(round.Step(), TMapRoundStep::Answered);
        QVERIFY(!round.AnswerName("Main River"));
        QVERIFY(!round.AnswerClick(At(5, 0), {10, 1}));
        QCOMPARE(round.QuestionNumber(), std::size_t(1));
        QVERIFY(round.AskNext());
        QCOMPARE(round.QuestionNumber(), std::size_t(2));
        QVERIFY(!round.AnswerName("Tributary"));
        QVERIFY(round.AnswerClick(At(5, 0), {10, 1})->RoundOver);
        QCOMPARE(round.Step(), TMapRoundStep::Over);
        QVERIFY(!round.AskNext());
        QCOMPARE(round.Review().size(), std::size_t(2));

        const TMapRound empty({}, FixtureCourses());
        QCOMPARE(empty.Step(), TMapRoundStep::Over);
        QVERIFY(!empty.Question());
    }

    // The score counts as the quiz's grid: questions, right (spelling folded included), false,
    // success; the review keeps each question with what was given, and the missed in order.
    void scoreReviewAndMissed()
    {
        TMapRound round({{TMapQuestionKind::PointAt, "Main River", 0},
                         {TMapQuestionKind::NameDrawn, "Río Seco", 4},
                         {TMapQuestionKind::PointAtEnd, "Dry River", 3},
                         {TMapQuestionKind::NameDrawn, "Tributary", 1}},
                        FixtureCourses());
        QCOMPARE(round.ScoreCells(), TScoreCells{});
        QVERIFY(round.AnswerClick(At(40, 40), {10, 1}));
        QCOMPARE(round.ScoreCells(), (TScoreCells{"    1", "    0", "    1", "   0%"}));
        round.AskNext();
        QCOMPARE(Q(QuestionText(*round.Question())), "Which river is drawn?");
        QVERIFY(round.AnswerName("rio seco"));
        round.AskNext();
        QCOMPARE(Q(QuestionText(*round.Question())), "Point where the Dry River ends.");
        QVERIFY(round.AnswerClick(At(25, 0), {10, 1}));
        QCOMPARE(round.ScoreCells(), (TScoreCells{"    3", "    2", "    1", "  67%"}));
        round.AskNext();
        QVERIFY(round.AnswerName("Main River"));
        QCOMPARE(round.ScoreCells(), (TScoreCells{"    4", "    2", "    2", "  50%"}));
        QCOMPARE(Q(MapReviewText(round.Review())),
                 "1. Point at the Main River: clicked on no river - false\n"
                 "2. Which river is drawn (the Río Seco): answered \"rio seco\" - right apart from the spelling\n"
                 "3. Point where the Dry River ends: clicked 0\u00A0km from its end - right\n"
                 "4. Which river is drawn (the Tributary): answered \"Main River\" - false");
        const std::vector<TMapQuestion> missed = round.Missed();
        QCOMPARE(missed.size(), std::size_t(2));
        QVERIFY(missed[0] == (TMapQuestion{TMapQuestionKind::PointAt, "Main River", 0}));
        QVERIFY(missed[1] == (TMapQuestion{TMapQuestionKind::NameDrawn, "Tributary", 1}));
    }

    // The README gives the learner the tolerances the round judges with.
    void readmeSaysTheTolerances_data()
    {
        QTest::addColumn<QString>("phrase");
        const auto number = [](double value) { return QString::number(value, 'g', 6); };
        QTest::newRow("the course") << "within " + number(PointingTolerancePixels) + " pixels of the course's drawn line";
        QTest::newRow("the end") << "the end within " + number(MouthTolerancePixels) + " pixels";
        QTest::newRow("the end on the ground") << "or " + number(MouthToleranceKm) + " km on the ground";
        QTest::newRow("the river pointed at") << "within " + number(NamingReachPixels) + " pixels, and no further";
        QTest::newRow("the marker's step") << "move the marker by " + number(PointingTolerancePixels) + " pixels";
    }
    void readmeSaysTheTolerances()
    {
        QFETCH(QString, phrase);
        QVERIFY2(Words(FileText(QStringLiteral("README.md"))).contains(phrase), qPrintable(phrase));
    }

    void questionTexts()
    {
        QCOMPARE(Q(QuestionText({TMapQuestionKind::PointAt, "Danube", 0})), "Point at the Danube.");
        QCOMPARE(Q(QuestionText({TMapQuestionKind::PointAtEnd, "Danube", 0})), "Point where the Danube ends.");
        QCOMPARE(Q(QuestionText({TMapQuestionKind::NameDrawn, "Danube", 0})), "Which river is drawn?");
    }

    // The rivers of the river list that have a course, in the list's order; a name shared with
    // a basin country, spelled alike but for the case, is not asked by the drawn course.
    void candidates()
    {
        TRivers rivers = FixtureRivers();
        rivers[3].Countries.push_back("DRY RIVER");
        const std::vector<TMapCandidate> all = MapCandidates(rivers, *FixtureCourses(), "EU", TRiverList::EU);
        QCOMPARE(all.size(), std::size_t(4));
        const std::vector<std::pair<std::string, bool>> expected = {
            {"Main River", true}, {"Tributary", false}, {"Dry River", false}, {"Río Seco", true}};
        for (std::size_t i = 0; i < all.size(); ++i) {
            QCOMPARE(all[i].Name, expected[i].first);
            QCOMPARE(all[i].NameAskable, expected[i].second);
            QCOMPARE(rivers[all[i].RiverPosition].Name, all[i].Name);
        }
        QVERIFY(MapCandidates(rivers, *FixtureCourses(), "AF", TRiverList::AF).empty());
    }

    // Over many seeds: each river at most once, as many as asked when there are, the three kinds
    // mixed, and never "Which river is drawn?" for a river whose name may not be asked.
    void drawnQuestions()
    {
        const std::vector<TMapCandidate> candidates = {
            {0, "A", true}, {1, "B", false}, {2, "C", true}, {3, "D", true}, {4, "E", false}};
        std::set<TMapQuestionKind> kinds;
        std::set<std::string> firsts;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            TRandom random(seed);
            const std::vector<TMapQuestion> questions = DrawMapQuestions(candidates, 4, random);
            QCOMPARE(questions.size(), std::size_t(4));
            std::set<std::string> rivers;
            for (const TMapQuestion &question : questions) {
                QVERIFY(rivers.insert(question.RiverName).second);
                const TMapCandidate &candidate = candidates[question.RiverPosition];
                QCOMPARE(candidate.Name, question.RiverName);
                QVERIFY(candidate.NameAskable || question.Kind != TMapQuestionKind::NameDrawn);
                kinds.insert(question.Kind);
            }
            firsts.insert(questions.front().RiverName);
            TRandom again(seed);
            QVERIFY(DrawMapQuestions(candidates, 4, again) == questions);
        }
        QCOMPARE(kinds.size(), std::size_t(3));
        QCOMPARE(firsts.size(), candidates.size());
        TRandom random(7);
        QCOMPARE(DrawMapQuestions(candidates, 9, random).size(), candidates.size());
    }

    // The quiz draws the round from its own generator over its checked river list, as many as
    // the number of questions option, none while its own quiz runs; the practice round holds
    // exactly the missed questions.
    void quizDrawsTheRound()
    {
        TQuiz quiz(",");
        QVERIFY(quiz.MapRoundQuestions(*FixtureCourses()).empty());
        quiz.Prepare(FixtureRivers(), EmptyContinents(), 5);
        quiz.SelectRiverList(TRiverList::Full);
        quiz.SelectKind(TQuizKind::Length);
        const std::vector<TMapQuestion> questions = quiz.MapRoundQuestions(*FixtureCourses());
        QCOMPARE(questions.size(), std::size_t(4));

        TMapRound round(questions, FixtureCourses());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (questions[i].Kind == TMapQuestionKind::NameDrawn)
                round.AnswerName(i % 2 ? questions[i].RiverName : "nothing");
            else
                round.AnswerClick(At(40, 40), {10, 1});
            round.AskNext();
        }
        QCOMPARE(round.Step(), TMapRoundStep::Over);
        const std::vector<TMapQuestion> missed = round.Missed();
        const std::vector<TMapQuestion> practice = quiz.MapPracticeQuestions(round.Review());
        QCOMPARE(practice.size(), missed.size());
        for (const TMapQuestion &question : missed)
            QVERIFY(std::count(practice.begin(), practice.end(), question) == 1);

        quiz.QuestionClick(std::string());
        QVERIFY(quiz.Running());
        QVERIFY(quiz.MapRoundQuestions(*FixtureCourses()).empty());
    }

    // As many questions as the number of questions option asks, fewer when fewer rivers of the
    // list have a course.
    void numberOfQuestions()
    {
        TMapMaterial material;
        TRivers rivers;
        for (int i = 0; i < 15; ++i) {
            const std::string name = "River " + std::to_string(i);
            material.Rivers.push_back({});
            material.Rivers.back().Name = name;
            material.Rivers.back().Course = {{{double(i), 0}, {double(i), 1}}};
            rivers.push_back(MakeRiver(name, "EU"));
        }
        const TCourses courses(material);
        TQuiz quiz(",");
        quiz.Prepare(rivers, EmptyContinents(), 3);
        quiz.SelectRiverList(TRiverList::Full);
        quiz.SelectKind(TQuizKind::Length);
        QCOMPARE(quiz.MapRoundQuestions(courses).size(), std::size_t(15));
        quiz.SetQuestionsOption("12");
        QCOMPARE(quiz.MapRoundQuestions(courses).size(), std::size_t(12));
    }
};

QTEST_APPLESS_MAIN(TestMapRound)
#include "test_map_round.moc"
