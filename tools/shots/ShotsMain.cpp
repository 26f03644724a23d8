/*
 * Collects the settings for the strike and drag pictures and runs them through ShotCommand. The
 * frame counts follow one another: --strike-frames runs from the tap, --after-frames from the
 * strike's picture, and --drag-frames from the end of the finger's move.
 */
#include "tools/shots/ShotCommand.h"
#include "tools/shots/StrikeShots.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the whip at work: a strike in mid-air and a held drag"};
    lf::StrikeShots::Options o;
    lf::ShotCommand command(app, o.session);
    app.add_option("--strike", o.strikeFile, "PNG of the strike")->required();
    app.add_option("--drag", o.dragFile, "PNG of the drag")->required();
    app.add_option("--weapon", o.session.weapon, "Play with this whip of the weapon switch (base, electric, ...)");
    // Counted from the lift, which comes two frames after the touch: with the default 6, the
    // picture is the eighth frame after the finger goes down.
    app.add_option("--strike-frames", o.strikeFrames, "Frames from the tap to the strike's picture")
        ->check(CLI::Range(1, 600));
    app.add_option("--after", o.afterFile, "PNG taken --after-frames after the strike's picture");
    app.add_option("--after-frames", o.afterFrames, "Frames from the strike's picture to --after")
        ->check(CLI::Range(1, 600));
    app.add_option("--drag-frames", o.dragFrames, "Frames the drag is held, once moved, before its picture")
        ->check(CLI::Range(1, 1200));
    // The finger ends 24 steps of (-6, 7) away, times this scale: (-144, 168) at 1 and (-288, 336)
    // at 2.
    app.add_option("--drag-scale", o.dragScale, "How far the finger goes in the drag, times the usual")
        ->check(CLI::Range(0.1f, 10.0f));
    // Compared exactly with the zone object's name; if nothing matches, no target is found and the
    // run ends with 1.
    app.add_option("--zone", o.zone, "Strike this hit zone of the enemy, by name (LeftForeArm, Head, ...)");
    return command.Run(argc, argv, [&] { return lf::StrikeShots::Run(o); });
}
