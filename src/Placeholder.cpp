// The app library must not be empty until the app's own sources arrive.
namespace tandrel { int placeholder() { return 0; } }
