#pragma once

// The three ways of reading the book.
class BookPlayMode {
public:
    static constexpr const char* AUTOPLAY = "autoplayMode";
    static constexpr const char* LISTEN_AND_PLAY = "listenAndPlayMode";
    static constexpr const char* READ_MYSELF = "readMyselfMode";
};
