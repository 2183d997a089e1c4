/*
 * Holds the fixed facts that tests of the packaged content start from: where the assets lie and
 * which sound files are named, each with its expected length. The lengths are written as frame
 * ranges of the scenes and turned into seconds at 24 frames a second when the table is first asked
 * for. Everything is inline, so several test sources can include the header and still share one
 * table.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// The packaged sounds that the app names, with the length of the scene segment
// each goes with (0 where no segment fixes it).
struct NamedSound {
    // The file name exactly as packaged, with its folder, spaces, plus signs and capitals; a
    // renamed sound needs the same change here.
    std::string path; // below assets/sound/
    // In seconds. Zero means that there is no length to compare with, not that the sound is empty,
    // so a comparison has to leave those entries out.
    double segmentSeconds;
};

// The directory that holds assets/, without a slash at the end: callers add "/assets/" themselves.
inline std::string contentSourceDir()
{
    const char* dir = std::getenv("TANDREL_SOURCE_DIR");
    // getenv gives null for an unset variable, and a std::string must not be made from null. The
    // fallback "." makes the tests work when they are run from the source directory.
    return dir ? dir : ".";
}

// Both end frames count, hence the + 1: frames(116, 166) is 51 frames, or 2.125 s, and a range of
// one frame lasts 1/24 s. Dividing by 24.0 rather than 24 keeps the fraction.
inline double frames(int first, int last) { return (last - first + 1) / 24.0; }

// The returned reference stays valid until the program ends, so callers may keep it or pointers to
// its entries.
inline const std::vector<NamedSound>& namedSounds()
{
    // Built once, on the first call. A sound that runs over several segments adds them up:
    // pigs-jump-one-by-one is 8 frames plus three times 47, 149 frames in all or about 6.21 s.
    static const std::vector<NamedSound> sounds = {
        {"animation/page1_sniff.mp3", frames(1, 115)},
        {"animation/page1_snuff.mp3", frames(1, 104)},
        {"animation/page1_snaff.mp3", frames(1, 71)},
        {"hello/sniff.mp3", frames(116, 166)},
        {"hello/snuff.mp3", frames(105, 158)},
        {"hello/snaff.mp3", frames(72, 129)},
        {"animation/Pindlet p2 - 1 - sniff.mp3", frames(1, 115)},
        {"animation/Pindlet p2 - 2 - scarecrow.mp3", frames(1, 60)},
        {"animation/Pindlet p2 - 3 - ball.mp3", frames(1, 38)},
        {"animation/Pindlet p2 - construction+sweep.mp3", frames(1, 138)},
        {"animation/Pindlet p2 - happy-sniff.mp3", frames(116, 162)},
        {"animation/Pindlet p3 - cartwheel-forward.mp3", frames(1, 50)},
        {"animation/Pindlet p3 - 1 - snuff.mp3", frames(1, 148)},
        {"animation/Pindlet p3 - 2 - sniff.mp3", frames(51, 147)},
        {"animation/Pindlet p3 - 3 - owl.mp3", frames(1, 63)},
        {"animation/Pindlet p3 - snuff-house-construction.mp3", frames(1, 78)},
        {"animation/Pindlet p4 - 1 - snaff.mp3", frames(1, 94)},
        {"animation/Pindlet p4 - 2 - wheelbarrow.mp3", frames(1, 40)},
        {"animation/Pindlet p4 - snaff-house-construction.mp3", frames(1, 214)},
        {"animation/Pindlet p4 - snaff-troubled-sigh.mp3", frames(105, 122)},
        {"animation/Pindlet p4 - happy-snaff.mp3", frames(95, 104)},
        {"animation/Pindlet p5 - 1 - wolf+pigs.mp3", frames(1, 61)},
        {"animation/Pindlet p5 - pigs-jump-one-by-one.mp3", frames(62, 69) + 3 * frames(93, 139)},
        {"animation/Pindlet p5 - pigs-run-away.mp3", frames(71, 97)},
        {"animation/Pindlet p6 - 1 - sniff.mp3", frames(1, 42)},
        {"animation/Pindlet p6 - 2 - scarecrow.mp3", frames(1, 60)},
        {"animation/Pindlet p6 - 3 - wolf blows.mp3", frames(1, 114)},
        {"animation/Pindlet p7 - 1 - pigsInDaHouse.mp3", frames(1, 38)},
        {"animation/Pindlet p7 - 2 - wolf blows.mp3", frames(1, 152)},
        {"animation/Pindlet p7 - 3 - rubberSeeSaw.mp3", frames(1, 121)},
        {"animation/Pindlet p7 - 4 - owl.mp3", frames(1, 62)},
        {"animation/Pindlet p8 - 2 - letterBox.mp3", frames(1, 64)},
        {"animation/Pindlet p8 - 3 - wolf.mp3", frames(1, 268)},
        {"animation/Pindlet p8 - 4 - pigsLaugh.mp3", frames(1, 20)},
        {"animation/page9_balls.mp3", 0},
        {"animation/page9_book.mp3", 0},
        {"animation/page9_aquarium.mp3", 0},
        {"animation/page9_ball.mp3", 0},
        {"animation/page9_clock.mp3", 0},
        {"animation/page9_doorBell.mp3", 0},
        {"animation/page9_fireplace.mp3", frames(1, 23)},
        {"animation/page9_sniff.mp3", 0},
        {"animation/page9_snuff.mp3", frames(1, 19)},
        {"animation/page9_snaff.mp3", 0},
        // Waits for his brother's line, so it outlasts its 1.04 s segment.
        {"animation/page9_snaff_hush.mp3", 0},
        {"animation/page9_snaff_pot.mp3", frames(48, 84)},
        {"animation/page9_statue.mp3", 0},
        {"animation/page9_wolfRun.mp3", frames(2, 99)},
        {"animation/page9_kryshka_off.mp3", frames(1, 29)},
        {"animation/page9_door.mp3", 0},
        {"animation/page9_vase.mp3", 0},
        {"animation/Pindlet p10 - 1 - snuff.mp3", frames(1, 96)},
        {"animation/Pindlet p10 - 2 - boys.mp3", frames(1, 120)},
        {"environment/page1wolf.mp3", 0},
        {"environment/sniffrunaway.mp3", 0},
        {"environment/sniffsnuffrunaway.mp3", 0},
        {"Track IX (Fin).mp3", 0},
        {"Track VIII (now version).mp3", 0},
        {"activity/preview_huff.mp3", 0},
        {"activity/preview_huff_taps.mp3", 0},
        {"activity/preview_smart_detective.mp3", 0},
        {"activity/preview_puzzle.mp3", 0},
        {"activity/ready_stady_blow.mp3", 0},
        {"activity/ready_stady_go.mp3", 0},
        {"activity/good.mp3", 0},
        {"activity/good_job.mp3", 0},
        {"activity/great.mp3", 0},
        {"activity/well_done.mp3", 0},
        {"activity/excellent.mp3", 0},
        {"activity/you_rock.mp3", 0},
        {"activity/click.mp3", 0},
        {"activity/puzzle_move.mp3", 0},
        {"activity/puzzle_drag.mp3", 0},
        {"activity/puzzle_drop.mp3", 0},
        {"activity/puzzle_correct_drop.mp3", 0},
        {"activity/wind.mp3", 0},
    };
    return sounds;
}
