/*
 * Compares JsonTree, a parser that takes only some JSON texts, with Qt's reading of the same
 * texts. Each row gives a text and whether tree.parse must accept it; whichever way the tree
 * decides, ProfileReadComparison::difference must come back empty, and otherwise its text names
 * what differs. The rows cover written profiles and hand-made texts around white space, byte order
 * marks, escapes, UTF-8, repeated keys, numbers and nesting depth.
 */
#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"
#include "JsonTree.h"
#include "ProfileReadComparison.h"

#include <QtTest>

namespace {

// Fills every part of a written profile with hard cases. The module name has quotes, a dash, Latin
// and CJK letters and an emoji outside the Basic Multilingual Plane. The comment has a newline, a
// tab, a backslash, a slash and a control character. The floats are tiny, near the float maximum
// and minus zero, the curve points are fractional, and the effect time differs per axis.
EffectsProfile fullProfile()
{
    EffectsProfile profile;
    profile.metadata.flightDataSource = 3;
    profile.metadata.flightModule = QStringLiteral("Bf 109 G-6 \"Gustav\" – ü 中 😀");
    profile.metadata.comment = QStringLiteral("line one\nline two\ttab \\ / \x01");
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        AxisEffectsSettings &axis = profile.effects.axis(i);
        axis.simpleSpring.active = true;
        for (int p = 0; p < PointCurve::pointCount; ++p)
            axis.simpleSpring.curve.points[p] = {p * 10.1f, -p * 0.37f};
        axis.simpleSpring.curve.initialized = true;
        axis.landingJolt.active = true;
        axis.landingJolt.speed = {1e-30f, 3e38f, -0.f};
        axis.landingJolt.effectTime = 300 + i;
        axis.smartDamper.active = true;
        axis.smartDamper.totalEffectStrength = 0.1f;
    }
    return profile;
}

// A document whose metadata holds the given members.
QByteArray metadata(const QByteArray &members)
{
    // Every row built from this wraps the given members in a metadata object at the top level.
    return R"({"metadata": {)" + members + "}}";
}

// A document whose aileron elevator weight holds the given strength text.
QByteArray strength(const QByteArray &number)
{
    return R"({"effects": {"ailerons": {"elevator_weight": {"active": true, )"
           R"("total_effect_strength": )" +
           number + "}}}}";
}

// The arrays sit below the top-level object, so the deepest array is depth + 1 levels down; the
// ailerons member gives the text an effects part.
QByteArray nested(int depth)
{
    return R"({"effects": {"ailerons": {}}, "deep": )" + QByteArray(depth, '[') +
           QByteArray(depth, ']') + "}";
}

} // namespace

class tst_JsonTree : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryTextAsQtDoes_data();
    void readsEveryTextAsQtDoes();
};

void tst_JsonTree::readsEveryTextAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("takenByTree");
    const auto row = [](const char *name, const QByteArray &document, bool takenByTree) {
        QTest::newRow(name) << document << takenByTree;
    };

    // The written profile serves both as accepted rows and as the material for several declined
    // rows below.
    const QByteArray written = EffectsProfileDocument::write(fullProfile());
    row("written profile", written, true);
    // Qt rewrites the profile in compact form, so the same content arrives without any white
    // space.
    row("compact profile", QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact), true);
    row("leading byte order mark", "\xEF\xBB\xBF" + written, true);
    // Space, tab, carriage return and line feed are the four JSON white space characters, and each
    // appears around the tokens.
    row("all four white spaces", " \t\r\n{ \t\r\n\"metadata\"\r\n:\t{}\n}\r\n", true);
    row("escapes", metadata(R"("comment": "q\" b\\ s\/ \b\f\n\r\t \u00e9\u4E2D\u0000")"), true);
    row("empty strings", metadata(R"("comment": "", "flight_module": "")"), true);
    row("noncharacters", metadata("\"comment\": \"\xEF\xBF\xBE\xEF\xBF\xBF\""), true);
    // With the key repeated, the later value 3 must be the one read.
    row("repeated key, last wins",
        metadata(R"("flight_data_source": 1, "comment": "a", "flight_data_source": 3)"), true);
    // The later direct_x is a number rather than an object, and as the later member it must still
    // win.
    row("repeated record, last not an object",
        QByteArray(R"({"effects": {"ailerons": {"direct_x": {"active": true}, "direct_x": 1}}})"),
        true);
    row("repeated effects object",
        QByteArray(R"({"effects": {"rudder": {"il2_shaker": {"active": true}}}, "effects": {}})"),
        true);
    row("non-ASCII key", metadata("\"comm\xC3\xA9nt\": \"x\", \"comment\": \"y\""), true);
    row("values of every kind",
        QByteArray(
            R"({"x": [null, true, false, {"y": [[], {}]}, "s", -1.5e-7], "metadata": null})"),
        true);
    row("minus zero", strength("-0"), true);
    row("minus zero fraction", strength("-0.0"), true);
    row("minus zero exponent", strength("-0E+7"), true);
    // Zero stays zero whatever its exponent, so 0e-400 is accepted while 1e-400 further down
    // underflows and is declined.
    row("zero with a huge exponent", strength("0e-400"), true);
    // 2^53 + 1 has no exact double, and 2^63 does not fit in a signed 64-bit integer; the tree
    // accepts both.
    row("integer beyond 2^53", strength("9007199254740993"), true);
    row("integer beyond 64 bits", strength("9223372036854775808"), true);
    row("exponent forms", strength("2.5E-3"), true);
    row("largest double", strength("1.7976931348623157e308"), true);
    row("smallest normal double", strength("-2.2250738585072014e-308"), true);
    row("whole source as fraction", metadata(R"("flight_data_source": 2.0)"), true);
    // Sixty levels are accepted, while the 100-level row further down is declined.
    row("nested 60 deep", nested(60), true);

    // From here on the tree must decline each text. The comparison still runs on every one of
    // them, so declining must leave the reading to Qt with nothing different.
    row("empty text", QByteArray(), false);
    row("white space only", QByteArray(" \n"), false);
    row("array", QByteArray("[{}]"), false);
    // A byte order mark counts only as the very first bytes of the text; one that follows white
    // space makes the tree decline the text.
    row("byte order mark after space", " \xEF\xBB\xBF{}" + written, false);
    row("trailing text", written + "x", false);
    // A single NUL after the document counts as trailing text.
    row("trailing NUL", written + QByteArray(1, '\0'), false);
    row("two objects", written + written, false);
    row("truncated", written.left(written.size() / 2), false);
    row("comma before brace", metadata(R"("comment": "x",)"), false);
    row("byte order mark opening a string", metadata("\"comment\": \"\xEF\xBB\xBFx\""), false);
    row("byte order mark inside a string", metadata("\"comment\": \"x\xEF\xBB\xBFy\""), false);
    // Escaped surrogates are declined whether they come as a pair or alone.
    row("escaped surrogate pair", metadata(R"("comment": "\ud83d\ude00")"), false);
    row("escaped lone surrogate", metadata(R"("comment": "a\udc00b")"), false);
    row("unknown escape", metadata(R"("comment": "\x41")"), false);
    row("short unicode escape", metadata(R"("comment": "\u12")"), false);
    // An escape inside a key makes the tree decline the text, although escapes inside values are
    // accepted above.
    row("escaped key", metadata(R"("comment": "a", "\u0063omment": "b")"), false);
    // Each of the next five rows breaks UTF-8 in a different way: an invalid byte, an overlong
    // form, an encoded surrogate, a code point above U+10FFFF and a sequence cut short.
    row("invalid UTF-8", metadata("\"comment\": \"\xFF\""), false);
    row("overlong UTF-8", metadata("\"comment\": \"\xC0\xAF\""), false);
    row("UTF-8 surrogate", metadata("\"comment\": \"\xED\xA0\x80\""), false);
    row("UTF-8 beyond U+10FFFF", metadata("\"comment\": \"\xF4\x90\x80\x80\""), false);
    row("cut UTF-8", metadata("\"comment\": \"\xE4\xB8\""), false);
    row("raw control byte", metadata("\"comment\": \"a\x01\""), false);
    // The explicit length of 15 keeps the embedded NUL, where the constructor without a length
    // would stop.
    row("raw NUL", metadata(QByteArray("\"comment\": \"a\0b\"", 15)), false);
    row("fraction without integer", strength(".5"), false);
    row("point without fraction", strength("1."), false);
    row("leading zero", strength("01"), false);
    row("plus sign", strength("+1"), false);
    row("number overflow", strength("-1e400"), false);
    row("number underflow", strength("1e-400"), false);
    // Subnormal numbers are declined, although zero with any exponent is accepted.
    row("subnormal number", strength("4e-320"), false);
    row("long number", strength("0.1000000000000000055511151231257827021181583404541015625"),
        false);
    row("misspelt word", strength("ture"), false);
    // 100 levels are already more than the tree takes, and 1100 levels also go past Qt's own
    // limit.
    row("nested 100 deep", nested(100), false);
    row("nested beyond Qt's limit", nested(1100), false);
}

void tst_JsonTree::readsEveryTextAsQtDoes()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, takenByTree);
    JsonTree tree;
    // The flag must match in both directions: taking a text the tree should decline fails just as
    // declining one it should take does.
    QVERIFY2(tree.parse(document) == takenByTree,
             takenByTree ? "the tree declined a text it should read"
                         : "the tree took a text it should leave to Qt");
    const QString difference = ProfileReadComparison::difference(document);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_GUILESS_MAIN(tst_JsonTree)
#include "tst_JsonTree.moc"
