// The teacher's pages: sign-in, the classes, the class sheet (sortable, a range of dates,
// CSV, a printable A4 sheet), a learner's page, the class's weakest keys, and the forms
// that add, rename and remove learners and reset a PIN. Plain HTML without scripts; every
// stored text escaped where it is shown; every form carries a CSRF token.
#include "server/practices.h"
#include "server/secrets.h"
#include "server/sheet.h"
#include "server/sheet_html.h"
#include "server/web.h"
#include "tools/report/report.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace takorin_class {

namespace {

// Two cookies for two stages: the first holds the session's token once a teacher is signed in, the
// second holds the token of the sign-in form, when there is no session yet to keep a CSRF token
// in.
const char session_cookie[] = "takorin_session";
const char signin_cookie[] = "takorin_signin";
// Set by add_pages and read by cookie() for every cookie made afterwards, so it has to be set
// before the server answers its first request.
bool served_over_tls = false;

std::string esc(const std::string& text) {
    return html_escape(text);
}

// The policy lets no script run, allows inline styles and images from this server or data:
// addresses, sends forms to this server only and forbids framing. A page that needs anything else
// (a script, an outside font) will not work until the policy here is widened. X-Frame-Options
// repeats the framing rule for browsers that do not know frame-ancestors.
void security_headers(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; "
                   "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    res.set_header("X-Frame-Options", "DENY");
}

void answer_page(httplib::Response& res, int status, const std::string& title,
                 const std::string& body) {
    security_headers(res);
    res.status = status;
    res.set_content(frame(title, body), "text/html; charset=utf-8");
}

// Takes plain text and escapes it here, so callers hand over messages as they are; escaping them
// first would show the escapes on the page.
void answer_refusal(httplib::Response& res, int status, const std::string& message) {
    answer_page(res, status, "ผิดพลาด / Refused",
                "<h1>ทำไม่ได้ / Refused</h1>\n<p class=\"error\">" + esc(message) +
                    "</p>\n<p><a href=\"/teacher\">กลับ / Back</a></p>\n");
}

void redirect(httplib::Response& res, const std::string& to) {
    security_headers(res);
    // 303 makes the browser fetch the target with GET, so reloading the page shown after a form
    // does not send the form again.
    res.status = 303;
    res.set_header("Location", to);
}

// The value is put in unescaped, so it must hold no semicolon or line break; callers pass a token
// or nothing. An empty value with a max_age of 0 makes the browser drop the cookie. Secure is
// added only under TLS, since a browser would not send such a cookie back over plain HTTP.
std::string cookie(const char* name, const std::string& value, int64_t max_age) {
    return std::string(name) + "=" + value +
           "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(max_age) +
           (served_over_tls ? "; Secure" : "");
}

std::string csrf_field(const Session& s) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + esc(s.csrf) + "\">";
}

// The session of the request, or an answer already given: the sign-in page for a page
// asked for, 401 for a form sent without a session.
std::optional<Session> signed_teacher(const httplib::Request& req, httplib::Response& res) {
    std::optional<Session> s = find_session(request_store(), cookie_value(req, session_cookie));
    if (!s) {
        if (req.method == "GET")
            redirect(res, "/teacher");
        else
            answer_refusal(res, 401, "not signed in (or the session has ended): sign in again");
    }
    return s;
}

// A form's session and its CSRF token, both checked.
std::optional<Session> form_session(const httplib::Request& req, httplib::Response& res) {
    std::optional<Session> s = signed_teacher(req, res);
    // Without a session signed_teacher has already answered, and testing s first keeps this from
    // writing a second answer. A form without the field gives an empty text here and is refused
    // like one with a wrong token.
    if (s && !same_secret(req.get_param_value("csrf"), s->csrf)) {
        answer_refusal(res, 403, "the form has no valid CSRF token: open the page again");
        return std::nullopt;
    }
    return s;
}

int64_t path_id(const httplib::Request& req) {
    // The number the route's pattern captured. The largest int64_t has 19 digits, so any text of
    // up to 18 fits; a longer one becomes -1 and is looked up like any other id.
    const std::string text = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
    if (text.empty() || text.size() > 18) return -1;
    return to_int(text);
}

std::string nav(const Session& s, const std::string& links = "") {
    return "<nav><a href=\"/teacher\">ห้องเรียน / Classes</a>" + links + " · " + esc(s.teacher_name) +
           " <form method=\"post\" action=\"/teacher/signout\">" + csrf_field(s) +
           "<button>ออกจากระบบ / Sign out</button></form></nav>\n";
}

// The range of the request's query, or a refusal already answered.
bool request_range(const httplib::Request& req, httplib::Response& res, DateRange& range) {
    // A missing "from" or "to" arrives as empty text, so a page opened without a query passes
    // through here as well.
    std::string why;
    if (parse_range(req.get_param_value("from"), req.get_param_value("to"), range, why))
        return true;
    answer_refusal(res, 400, why);
    return false;
}

// Each part starts with "&", so this can only be added to a query that has begun. With a start of
// 2024-05-01 and no end it gives "&from=2024-05-01"; without either it gives nothing.
std::string range_query(const DateRange& range) {
    std::string q;
    if (!range.from_text.empty()) q += "&from=" + range.from_text;
    if (!range.to_text.empty()) q += "&to=" + range.to_text;
    return q;
}

// When a GET form is sent, its fields replace any query in the action's address. The sort order
// therefore has to travel as a hidden field, or choosing dates would lose it.
std::string range_form(const std::string& action, const DateRange& range,
                       const std::string& sort = "") {
    return "<form method=\"get\" action=\"" + action +
           "\">ช่วงวันที่ / Dates: <input type=\"date\" name=\"from\" value=\"" + esc(range.from_text) +
           "\"> – <input type=\"date\" name=\"to\" value=\"" + esc(range.to_text) + "\">" +
           (sort.empty() ? ""
                         : "<input type=\"hidden\" name=\"sort\" value=\"" + esc(sort) + "\">") +
           " <button>แสดง / Show</button></form>\n";
}

// ---- sign-in, sign-out, the classes

void teacher_home(const httplib::Request& req, httplib::Response& res) {
    // Looks for the session itself and does not use signed_teacher, which sends a GET without a
    // session to this very page and would make an endless redirect.
    std::optional<Session> s = find_session(request_store(), cookie_value(req, session_cookie));
    if (!s) {
        // The sign-in form's token sits in a cookie of its own: a form sent from another
        // site carries no such cookie.
        const std::string token = new_token();
        // Every showing of the form makes a new token and replaces the cookie. The cookie lasts
        // 3600 seconds, so a form left open for more than an hour is refused by teacher_sign_in
        // and has to be opened again.
        res.set_header("Set-Cookie", cookie(signin_cookie, token, 3600));
        // Set by the redirect after a failed sign-in. Only whether it is empty matters; its text
        // is never put on the page.
        const std::string failed = req.get_param_value("failed");
        answer_page(
            res, 200, "เข้าสู่ระบบ / Sign in",
            "<h1>takorin-class</h1>\n" +
                std::string(failed.empty() ? ""
                                           : "<p class=\"error\">ชื่อหรือรหัสผ่านไม่ถูกต้อง / "
                                             "The name or the password is wrong.</p>\n") +
                "<form method=\"post\" action=\"/teacher/signin\">\n<input type=\"hidden\" "
                "name=\"csrf\" value=\"" +
                token +
                "\">\n<p><label>ชื่อครู / Teacher <input name=\"name\" required "
                "autocomplete=\"username\"></label></p>\n<p><label>รหัสผ่าน / Password <input "
                "type=\"password\" name=\"password\" required "
                "autocomplete=\"current-password\"></label></p>\n<p><button>เข้าสู่ระบบ / Sign "
                "in</button></p>\n</form>\n");
        return;
    }
    std::string body = nav(*s) + "<h1>ห้องเรียน / Classes</h1>\n";
    const auto classes = classes_of(request_store(), s->teacher);
    if (classes.empty())
        body += "<p>ยังไม่มีห้องเรียน / No class yet.</p>\n";
    else {
        body += "<table><tr><th>ห้อง / Class</th><th>รหัสเข้าห้อง / Join code</th>"
                "<th>ผู้เรียน / Learners</th></tr>\n";
        for (const ClassInfo& c : classes)
            body += "<tr><td><a href=\"/teacher/class/" + std::to_string(c.id) + "\">" +
                    esc(c.name) + "</a></td><td><span class=\"code\">" + esc(c.code) +
                    "</span></td><td>" + std::to_string(c.learners) + "</td></tr>\n";
        body += "</table>\n";
    }
    body += "<form method=\"post\" action=\"/teacher/classes\"><fieldset><legend>ห้องใหม่ / "
            "A new class</legend>" +
            csrf_field(*s) +
            "<label>ชื่อห้อง / Name <input name=\"name\" required maxlength=\"80\"></label> "
            "<button>สร้าง / Make</button></fieldset></form>\n";
    answer_page(res, 200, "ห้องเรียน / Classes", body);
}

void teacher_sign_in(const httplib::Request& req, httplib::Response& res) {
    // The token must come twice, in the cookie and in the form, and match. The test for an empty
    // cookie comes first because a request with neither would otherwise leave two empty texts to
    // compare.
    const std::string expected = cookie_value(req, signin_cookie);
    if (expected.empty() || !same_secret(req.get_param_value("csrf"), expected))
        return answer_refusal(res, 403, "the sign-in form has no valid token: open it again");
    std::string token;
    const auto refusal = sign_in(request_store(), req.get_param_value("name"),
                                 req.get_param_value("password"), req.remote_addr, token);
    // Only a 429 shows its own message. Every other refusal leads to the same line on the sign-in
    // page, so the answer does not tell whether the name or the password was wrong.
    if (refusal && refusal->status == 429) return answer_refusal(res, 429, refusal->message);
    if (refusal) return redirect(res, "/teacher?failed=1");
    res.set_header("Set-Cookie", cookie(session_cookie, token, session_seconds));
    redirect(res, "/teacher");
}

void teacher_sign_out(const httplib::Request& req, httplib::Response& res) {
    // Signing out is a form with a CSRF token too, so that another site cannot sign the teacher
    // out. The session ends in the store first and then the browser is told to drop its cookie: a
    // copy of the old cookie is then of no use.
    if (!form_session(req, res)) return;
    sign_out(request_store(), cookie_value(req, session_cookie));
    res.set_header("Set-Cookie", cookie(session_cookie, "", 0));
    redirect(res, "/teacher");
}

void new_class(const httplib::Request& req, httplib::Response& res) {
    const auto s = form_session(req, res);
    if (!s) return;
    // Filled by make_class; its id leads the teacher straight to the new class.
    ClassInfo made;
    if (auto refusal = make_class(request_store(), s->teacher, req.get_param_value("name"), made))
        return answer_refusal(res, refusal->status, refusal->message);
    redirect(res, "/teacher/class/" + std::to_string(made.id));
}

// ---- a class

// The class of the path, when it is the session's teacher's; otherwise 404 answered (a
// class of another teacher is not told from one that does not exist).
std::optional<ClassInfo> own_class(const httplib::Request& req, httplib::Response& res,
                                   const Session& s) {
    auto c = class_of(request_store(), s.teacher, path_id(req));
    if (!c) answer_refusal(res, 404, "no such class");
    return c;
}

std::optional<Learner> own_learner(const httplib::Request& req, httplib::Response& res,
                                   const Session& s) {
    // The lookup takes the teacher along with the id, as own_class does, so a learner of another
    // teacher gets the same 404 as one that does not exist.
    auto l = learner_of(request_store(), s.teacher, path_id(req));
    if (!l) answer_refusal(res, 404, "no such learner");
    return l;
}

// A page of one of the teacher's classes, or of one of their learners, over the range of
// dates the query names; and a form about one of their learners. Each runs only once the
// session (and a form's CSRF token), the class or learner and the range are checked.
using ClassView = void (*)(const httplib::Request&, httplib::Response&, const Session&,
                           const ClassInfo&, const DateRange&);
using LearnerView = void (*)(const httplib::Request&, httplib::Response&, const Session&,
                             const Learner&, const DateRange&);
using LearnerForm = void (*)(const httplib::Request&, httplib::Response&, const Session&,
                             const Learner&);

// A page of one of the signed-in teacher's own classes or learners (OWN finds it, or answers
// that it is none of theirs) over the range of dates asked for.
template <auto own, typename View> httplib::Server::Handler owned_view(View view) {
    // The view is captured by value, because the handler is kept by the server long after this
    // function has returned. own is a template argument, so the type of what it finds, a class or
    // a learner, is settled at compile time and must match the view's parameter.
    return guarded([view](const httplib::Request& req, httplib::Response& res) {
        const auto s = signed_teacher(req, res);
        if (!s) return;
        const auto owned = own(req, res, *s);
        DateRange range;
        // Each check that fails has written its answer, and the && stops there: the range is not
        // even parsed for a class that was not found, and the view never runs after a refusal.
        if (owned && request_range(req, res, range)) view(req, res, *s, *owned, range);
    });
}

httplib::Server::Handler class_view(ClassView view) {
    return owned_view<own_class>(view);
}

httplib::Server::Handler learner_view(LearnerView view) {
    return owned_view<own_learner>(view);
}

// The counterpart of owned_view for forms that change a learner: form_session takes the place of
// signed_teacher, so the CSRF token is checked too, and there is no range of dates. The form
// functions rely on this and check neither again.
httplib::Server::Handler learner_form(LearnerForm form) {
    return guarded([form](const httplib::Request& req, httplib::Response& res) {
        const auto s = form_session(req, res);
        if (!s) return;
        if (const auto l = own_learner(req, res, *s)) form(req, res, *s, *l);
    });
}

// Shared by the page, the CSV and the printed sheet, so that the same query gives the same rows in
// the same order in all three. sort and descending are results: they hold what was really used,
// not what was asked for.
std::vector<SheetRow> sorted_sheet(const httplib::Request& req, const ClassInfo& c,
                                   const DateRange& range, std::string& sort, bool& descending) {
    sort = req.get_param_value("sort");
    bool known = false;
    // Only a column's own name passes; anything else becomes "name". class_page writes sort into
    // its links without escaping it, so this check is also what keeps foreign text out of them.
    for (const auto& column : sheet_columns) known = known || sort == column[0];
    if (!known) sort = "name";
    // Anything but "desc", a missing order included, sorts upwards.
    descending = req.get_param_value("order") == "desc";
    auto rows = class_sheet(request_store(), c.id, range,
                            week_start(static_cast<int64_t>(std::time(nullptr))));
    sort_sheet(rows, sort, descending);
    return rows;
}

void class_page(const httplib::Request& req, httplib::Response& res, const Session& s,
                const ClassInfo& c, const DateRange& range) {
    std::string sort;
    bool descending;
    const auto rows = sorted_sheet(req, c, range, sort, descending);
    const std::string id = std::to_string(c.id), base = "/teacher/class/" + id;
    // x=1 only opens the query, so that the range, the sort and the order can each follow with "&"
    // whether or not a date was given.
    const std::string query = "?x=1" + range_query(range);
    std::string body =
        nav(s) + "<h1>" + esc(c.name) + "</h1>\n<p>รหัสเข้าห้อง / Join code: <span class=\"code\">" +
        esc(c.code) + "</span> — " + std::to_string(rows.size()) + " ผู้เรียน / learners</p>\n" +
        range_form(base, range, sort) + "<p class=\"noprint\"><a href=\"" + base + "/sheet.csv" +
        query + "&sort=" + sort + "&order=" + (descending ? "desc" : "asc") +
        "\">CSV</a> · <a href=\"" + base + "/print" + query + "&sort=" + sort +
        "&order=" + (descending ? "desc" : "asc") + "\">พิมพ์ / Printable sheet</a> · <a href=\"" +
        base + "/keys" + query + "\">ปุ่มที่ห้องผิดบ่อย / The class's weakest keys</a></p>\n";
    body += rows.empty() ? "<p>ยังไม่มีผู้เรียน: ให้ผู้เรียนเข้าห้องด้วยรหัสข้างบน / No learner yet: "
                           "learners join with the code above.</p>\n"
                         : sheet_table(rows, base + query, sort, descending, true);
    body += "<form method=\"post\" action=\"" + base +
            "/learners\"><fieldset><legend>เพิ่มผู้เรียน / Add a learner</legend>" + csrf_field(s) +
            "<label>ชื่อ / Name <input name=\"name\" required maxlength=\"60\"></label> "
            "<label>PIN <input name=\"pin\" required pattern=\"[0-9]{4}\" maxlength=\"4\" "
            "inputmode=\"numeric\"></label> <button>เพิ่ม / Add</button></fieldset></form>\n";
    answer_page(res, 200, c.name, body);
}

void class_csv(const httplib::Request& req, httplib::Response& res, const Session&,
               const ClassInfo& c, const DateRange& range) {
    std::string sort;
    bool descending;
    const auto rows = sorted_sheet(req, c, range, sort, descending);
    security_headers(res);
    // The file is named by the class's number and not by its name, which may hold quotes or Thai
    // letters that do not belong in a plain header value.
    res.set_header("Content-Disposition",
                   "attachment; filename=\"class-" + std::to_string(c.id) + ".csv\"");
    res.set_content(sheet_csv(rows), "text/csv; charset=utf-8");
}

void class_print(const httplib::Request& req, httplib::Response& res, const Session& s,
                 const ClassInfo& c, const DateRange& range) {
    std::string sort;
    bool descending;
    // The links on the class page carry its sort and order, so the paper follows what the teacher
    // had on the screen.
    const auto rows = sorted_sheet(req, c, range, sort, descending);
    answer_page(res, 200, c.name,
                sheet_print_body(rows, c.name, "ครู / Teacher: " + s.teacher_name, range,
                                 static_cast<int64_t>(std::time(nullptr))));
}

void class_keys(const httplib::Request&, httplib::Response& res, const Session& s,
                const ClassInfo& c, const DateRange& range) {
    const std::string base = "/teacher/class/" + std::to_string(c.id);
    std::string body = nav(s, " · <a href=\"" + base + "\">" + esc(c.name) + "</a>") +
                       "<h1>ปุ่มที่ห้องผิดบ่อย / The class's weakest keys: " + esc(c.name) + "</h1>\n" +
                       range_form(base + "/keys", range) +
                       "<p>ของการฝึก 10 ครั้งล่าสุดของผู้เรียนแต่ละคนในแต่ละแป้น / Over each "
                       "learner's last 10 practices of each layout.</p>\n";
    for (const LayoutKeys& layout : class_weak_keys(request_store(), c.id, range)) {
        body += "<h2>" + esc(layout.layout) + " — " + std::to_string(layout.learners) +
                " ผู้เรียน / learners</h2>\n";
        // A layout without weak keys keeps its heading and gets a dash, so that the teacher sees
        // it was looked at; the table is left out.
        if (layout.keys.empty()) {
            body += "<p>—</p>\n";
            continue;
        }
        body += "<table><tr><th>ปุ่ม / Key</th><th>ผู้เรียนที่ผิดบ่อย / Learners who miss it</th>"
                "<th>ผิด / Wrong</th><th>ทั้งหมด / Keys</th></tr>\n";
        // With 12 learners on the layout, 3 of them missing a key, and 180 right and 20 wrong
        // strokes, the row reads "3 / 12", 20 and 200: the last column is right and wrong
        // together.
        for (const ClassKey& k : layout.keys)
            body += "<tr><td>" + esc(key_text(k.code)) + "</td><td>" + std::to_string(k.learners) +
                    " / " + std::to_string(layout.learners) + "</td><td>" +
                    std::to_string(k.wrong) + "</td><td>" + std::to_string(k.right + k.wrong) +
                    "</td></tr>\n";
        body += "</table>\n";
    }
    answer_page(res, 200, c.name, body);
}

// Goes through its checks by hand, since learner_form looks for a learner and the id in this path
// is a class's. The order is the same: session and CSRF token, then the teacher's own class, then
// the change.
void add_learner_form(const httplib::Request& req, httplib::Response& res) {
    const auto s = form_session(req, res);
    if (!s) return;
    const auto c = own_class(req, res, *s);
    if (!c) return;
    if (auto refusal = add_learner(request_store(), c->id, req.get_param_value("name"),
                                   req.get_param_value("pin")))
        return answer_refusal(res, refusal->status, refusal->message);
    redirect(res, "/teacher/class/" + std::to_string(c->id));
}

// ---- a learner

// A practice's date on the server's clock; where the PC's clock said otherwise (by more than
// a slip), what it said too, so that the teacher sees why the PC's own record differs.
std::string practice_date(const PracticeRow& r) {
    // The result is markup and not plain text, as it may hold a line break and a small note;
    // learner_page therefore puts it into the table without escaping it.
    const char* format = "%Y-%m-%d %H:%M";
    std::string text = local_date(r.placed, format);
    // Tested both ways round, because the PC's clock may be ahead or behind. A difference of
    // exactly the tolerance still counts as a slip.
    if (r.started - r.placed > clock_tolerance_seconds ||
        r.placed - r.started > clock_tolerance_seconds)
        text +=
            "<br><small class=\"clock\">นาฬิกาเครื่อง / PC clock: " + local_date(r.started, format) +
            "</small>";
    return text;
}

// Speed or accuracy of each practice against its date, as an SVG line chart.
std::string time_chart(const std::vector<PracticeRow>& rows, bool accuracy, const char* title) {
    // The rows must not be empty and must run from the oldest to the newest: the first and the
    // last give the ends of the time axis. learner_page calls this only when there are rows. The
    // plot spans x from 40 to 630 and y from 170 (zero) up to 20, which leaves room for the title
    // above and the dates below.
    constexpr int width = 640, height = 200, left = 40, right = 10, top = 20, base = 170;
    int64_t low = rows.front().placed, high = rows.back().placed;
    // A single practice, or several at the same second, would make the time span zero and the
    // division for x below fail. With a span of 1 they all stand at the left edge, x = 40.
    if (high == low) high = low + 1;
    int64_t most = 100;
    if (!accuracy) {
        // The speed scale starts at 20 at least, so it is never zero when y is divided by it, and
        // ends on a multiple of 20: a best speed of 47 gives (47 + 19) / 20 * 20 = 60, and 60
        // itself stays 60.
        most = 20;
        for (const PracticeRow& r : rows) most = std::max(most, r.speed);
        most = (most + 19) / 20 * 20;
    }
    auto value = [&](const PracticeRow& r) -> int64_t {
        // A speed below zero is drawn on the base line. Accuracy is a whole percentage, rounded
        // down: 45 right and 5 wrong give 90, and 2 right and 1 wrong give 66. A practice without
        // keys counts as 0 here, while the table shows a dash.
        if (!accuracy) return std::max<int64_t>(r.speed, 0);
        return r.right + r.wrong > 0 ? 100 * r.right / (r.right + r.wrong) : 0;
    };
    std::string svg = "<svg viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                      "\" role=\"img\" aria-label=\"" + title + "\"><text x=\"4\" y=\"14\" " +
                      "font-size=\"12\" font-weight=\"bold\">" + title + "</text>";
    svg += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(base) + "\" x2=\"" +
           std::to_string(width - right) + "\" y2=\"" + std::to_string(base) +
           "\" stroke=\"#888\"/><text x=\"" + std::to_string(left - 4) + "\" y=\"" +
           std::to_string(top + 4) + "\" font-size=\"10\" text-anchor=\"end\">" +
           std::to_string(most) + "</text><text x=\"" + std::to_string(left - 4) + "\" y=\"" +
           std::to_string(base + 4) + "\" font-size=\"10\" text-anchor=\"end\">0</text>";
    std::string points;
    for (const PracticeRow& r : rows) {
        // A practice halfway between the first and the last stands at 40 + 590 / 2 = 335. The
        // product comes before the division, as whole numbers would otherwise give 0 for all but
        // the last.
        const int64_t x = left + (r.placed - low) * (width - left - right) / (high - low);
        // SVG counts y downwards, so the height is taken from the base: a speed of 30 on a scale
        // to 60 gives 170 - 30 * 150 / 60 = 95.
        const int64_t y = base - std::min<int64_t>(value(r), most) * (base - top) / most;
        points += std::to_string(x) + "," + std::to_string(y) + " ";
        // The title inside the circle is what a browser shows when the mouse rests on the point,
        // which gives the charts their details without a script.
        svg += "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
               "\" r=\"3\" fill=\"" + (accuracy ? "#2a2" : "#d4a000") + "\"><title>" +
               local_date(r.placed) + " " + esc(r.lesson) + ": " + std::to_string(value(r)) +
               "</title></circle>";
    }
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(accuracy ? "#2a2" : "#d4a000") +
           "\" points=\"" + points + "\"/>";
    svg += "<text x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(base + 18) +
           "\" font-size=\"10\">" + local_date(rows.front().placed) + "</text><text x=\"" +
           std::to_string(width - right) + "\" y=\"" + std::to_string(base + 18) +
           "\" font-size=\"10\" text-anchor=\"end\">" + local_date(rows.back().placed) +
           "</text></svg>";
    return svg;
}

void learner_page(const httplib::Request&, httplib::Response& res, const Session& s,
                  const Learner& l, const DateRange& range) {
    // Needed only for the link back to the class. If the class is not found the link has no text,
    // and the page is still shown.
    const auto c = class_of(request_store(), s.teacher, l.class_id);
    const std::string id = std::to_string(l.id), base = "/teacher/learner/" + id;
    const auto rows = learner_practices(request_store(), l.id, range);
    std::string body = nav(s, " · <a href=\"/teacher/class/" + std::to_string(l.class_id) + "\">" +
                                  esc(c ? c->name : "") + "</a>") +
                       "<h1>" + esc(l.name) + "</h1>\n" + range_form(base, range) +
                       "<p class=\"noprint\"><a href=\"" + base + "/print?x=1" +
                       range_query(range) + "\">พิมพ์ / Printable sheet</a></p>\n";
    // The charts need at least one row, so everything made from practices sits in the other
    // branch. The forms below are outside both: a learner who never practised can be renamed or
    // removed too.
    if (rows.empty()) {
        body += "<p>ยังไม่มีบันทึกการฝึก / No practice recorded yet.</p>\n";
    } else {
        body += "<div>" + time_chart(rows, false, "ความเร็วสุทธิ/นาที · net keys a minute") +
                "</div>\n<div>" + time_chart(rows, true, "ความแม่นยำ % · accuracy %") + "</div>\n";
        body += "<h2>ปุ่มที่ผิดบ่อย / Weakest keys (last 10 practices)</h2>\n<p>" +
                weak_text(learner_weak_keys(request_store(), l.id, range)) + "</p>\n";
        body += "<h2>การฝึก / Practices</h2>\n<table><tr><th>วันที่ / Date</th><th>บทเรียน / "
                "Lesson</th><th>แป้น / Layout</th><th>เวลา / Time</th><th>ถูก / Right</th>"
                "<th>ผิด / Wrong</th><th>ความเร็ว / Speed</th><th>ความแม่นยำ / Accuracy</th></tr>\n";
        // The rows come oldest first, as the charts need them; the table runs backwards to put the
        // latest practice on top.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            // Also guards the division: a practice with no keys at all shows a dash instead of a
            // percentage.
            const int64_t keys = it->right + it->wrong;
            body += "<tr><td>" + practice_date(*it) + "</td><td>" + esc(it->lesson) + "</td><td>" +
                    esc(it->layout) + "</td><td>" + practice_time(it->seconds) + "</td><td>" +
                    std::to_string(it->right) + "</td><td>" + std::to_string(it->wrong) +
                    "</td><td>" + std::to_string(it->speed) + "</td><td>" +
                    (keys > 0 ? std::to_string(100 * it->right / keys) + " %" : "—") +
                    "</td></tr>\n";
        }
        body += "</table>\n";
    }
    // Three separate forms, one for each address, share this field; each of them needs it, because
    // learner_form refuses a form without the token.
    const std::string csrf = csrf_field(s);
    body += "<fieldset class=\"noprint\"><legend>จัดการ / Manage</legend>"
            "<form class=\"inline\" method=\"post\" action=\"" +
            base + "/rename\">" + csrf +
            "<label>ชื่อใหม่ / New name <input name=\"name\" required maxlength=\"60\" value=\"" +
            esc(l.name) +
            "\"></label> <button>เปลี่ยนชื่อ / Rename</button></form><br>"
            "<form class=\"inline\" method=\"post\" action=\"" +
            base + "/pin\">" + csrf +
            "<label>PIN ใหม่ / New PIN <input name=\"pin\" required pattern=\"[0-9]{4}\" "
            "maxlength=\"4\" inputmode=\"numeric\"></label> <button>ตั้ง PIN / Reset PIN</button>"
            "</form><br><form class=\"inline\" method=\"post\" action=\"" +
            base + "/remove\">" + csrf +
            "<label><input type=\"checkbox\" name=\"sure\" value=\"yes\" required> ลบผู้เรียนและ"
            "บันทึกทั้งหมด / remove the learner and every practice</label> <button>ลบ / "
            "Remove</button></form></fieldset>\n";
    answer_page(res, 200, l.name, body);
}

// Rebuilds the learner's record as text from the stored practices of the range and feeds it to the
// report code as if it were a file. The page then comes whole from report_html, so it is sent with
// the security headers directly and not through answer_page, which would put a second frame around
// it.
void learner_print(const httplib::Request&, httplib::Response& res, const Session&,
                   const Learner& l, const DateRange& range) {
    // The same sheet takorin-report --html prints from a learner's record.
    Report report;
    takorin::RecordSplitter splitter;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Used for the server's offset from UTC, which moves the time to the local day: at UTC+7
    // tm_gmtoff is 25200 seconds, which are added before local_day is taken and passed on as 420
    // minutes. Near midnight the day would be wrong without it.
    localtime_r(&now, &local);
    report_start(report, splitter, takorin::local_day(static_cast<int64_t>(now) + local.tm_gmtoff),
                 static_cast<int>(local.tm_gmtoff / 60));
    const std::string record = learner_record(request_store(), l.id, range);
    report_add_bytes(report, splitter, record.data(), record.size());
    security_headers(res);
    res.set_content(report_html(report, l.name), "text/html; charset=utf-8");
}

// The learner is already known to be this teacher's, and the redirect opens the page again, which
// reads the new name from the store.
void rename_form(const httplib::Request& req, httplib::Response& res, const Session&,
                 const Learner& l) {
    if (auto refusal = rename_learner(request_store(), l, req.get_param_value("name")))
        return answer_refusal(res, refusal->status, refusal->message);
    redirect(res, "/teacher/learner/" + std::to_string(l.id));
}

// Takes the PIN as it was sent. The four-digit pattern on the page is held to by the browser only,
// so set_pin's refusal is what the server goes by.
void pin_form(const httplib::Request& req, httplib::Response& res, const Session&,
              const Learner& l) {
    if (auto refusal = set_pin(request_store(), l, req.get_param_value("pin")))
        return answer_refusal(res, refusal->status, refusal->message);
    redirect(res, "/teacher/learner/" + std::to_string(l.id));
}

void remove_form(const httplib::Request& req, httplib::Response& res, const Session&,
                 const Learner& l) {
    // The box is "required" on the page, but only a browser keeps to that; a request made in
    // another way is stopped here, before anything is removed.
    if (req.get_param_value("sure") != "yes")
        return answer_refusal(res, 400, "tick the box to remove the learner");
    remove_learner(request_store(), l);
    // Leads to the class, as the learner's own page would now answer 404. The learner was read
    // before the removal, so class_id is still at hand.
    redirect(res, "/teacher/class/" + std::to_string(l.class_id));
}

} // namespace

// A pattern has to match the whole path, so the class page's does not take ".../print" or
// ".../keys". The digits it captures are what path_id reads. What changes data is a POST whose
// handler checks a token, and the views are GETs; signed_teacher relies on that split when it
// chooses between a redirect and a 401, so a new form belongs under Post.
void add_pages(httplib::Server& server, bool tls) {
    served_over_tls = tls;
    server.Get("/teacher", guarded(teacher_home));
    server.Post("/teacher/signin", guarded(teacher_sign_in));
    server.Post("/teacher/signout", guarded(teacher_sign_out));
    server.Post("/teacher/classes", guarded(new_class));
    server.Get(R"(/teacher/class/(\d+))", class_view(class_page));
    server.Get(R"(/teacher/class/(\d+)/sheet\.csv)", class_view(class_csv));
    server.Get(R"(/teacher/class/(\d+)/print)", class_view(class_print));
    server.Get(R"(/teacher/class/(\d+)/keys)", class_view(class_keys));
    server.Post(R"(/teacher/class/(\d+)/learners)", guarded(add_learner_form));
    server.Get(R"(/teacher/learner/(\d+))", learner_view(learner_page));
    server.Get(R"(/teacher/learner/(\d+)/print)", learner_view(learner_print));
    server.Post(R"(/teacher/learner/(\d+)/rename)", learner_form(rename_form));
    server.Post(R"(/teacher/learner/(\d+)/pin)", learner_form(pin_form));
    server.Post(R"(/teacher/learner/(\d+)/remove)", learner_form(remove_form));
}

} // namespace takorin_class
