// Linked only into the tests that run under the thread sanitizer.
//
// The tests' web server runs in a library that was built without the sanitizer, so the order that
// its own locks give its threads cannot be seen, and what is reported inside it is no race of ours.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib\n"
           "race:libcpp-httplib\n";
}
