// Where a picture shows on a screenshot, for the window tests.
//   picture_on_screen make WIDTH HEIGHT FILE
//     writes a picture of up to 4096 x 4096 whose every pixel has a colour of
//     its own: red x, green y (each modulo 256), blue the 256 x 256 block.
//   picture_on_screen find SCREEN FILE [NUM DEN]
//     finds the screen pixels that show the picture's view at the scale NUM /
//     DEN (100 % unless given), worked out as the program works it out, and
//     prints "left top width height x y differing": the bounding box on the
//     screen of the pixels that match the view placed at the one offset most
//     of them agree on, the view's pixel shown at the box's top-left corner,
//     and how many pixels inside the box differ from the view. Exit status 1
//     when no pixel matches.

#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"
#include "core/view/ReducedCopies.h"
#include "core/view/ScaledView.h"

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <unordered_map>

namespace {

QRgb at(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xff000000u;
}

int make(int width, int height, const char* file)
{
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        return 2;
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<QRgb*>(picture.scanLine(y))[x] =
                qRgb(x & 255, y & 255, (x >> 8) * 16 + (y >> 8));
    return picture.save(file, "BMP") ? 0 : 1;
}

int find(const char* screenFile, const char* pictureFile, ViewScale scale)
{
    const QImage screen = QImage(screenFile).convertToFormat(QImage::Format_RGB32);
    const QImage original = QImage(pictureFile).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || original.isNull()) {
        std::fprintf(stderr, "picture_on_screen: cannot read the pictures\n");
        return 2;
    }
    BandPool pool(UsableCpus());
    ReducedCopies copies;
    QImage buffer;
    const QRect view(QPoint(), ViewSize(original.size(), scale));
    const ScreenPixels pixels = ViewPixels(pool, original, copies, scale, view, buffer);
    if (!pixels.image)
        return 2;
    const QImage picture = pixels.image->copy(pixels.from);
    // Each colour of the picture that occurs once, with its place.
    std::unordered_map<QRgb, int> place; // y * width + x, or -1 where it repeats
    place.reserve(size_t(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const auto [it, fresh] = place.try_emplace(at(picture, x, y), y * picture.width() + x);
            if (!fresh)
                it->second = -1;
        }
    // Every screen pixel of such a colour votes for the offset it implies.
    std::map<std::pair<int, int>, int> votes;
    for (int y = 0; y < screen.height(); y += 3)
        for (int x = 0; x < screen.width(); x += 3) {
            const auto it = place.find(at(screen, x, y));
            if (it != place.end() && it->second >= 0)
                ++votes[{x - it->second % picture.width(), y - it->second / picture.width()}];
        }
    if (votes.empty())
        return 1;
    const auto [offset, count] = *std::max_element(
        votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    auto matches = [&](int x, int y) {
        return at(screen, x, y) == at(picture, x - offset.first, y - offset.second);
    };
    int left = screen.width(), top = screen.height(), right = -1, bottom = -1;
    for (int y = std::max(0, offset.second); y < std::min(screen.height(), offset.second + picture.height()); ++y)
        for (int x = std::max(0, offset.first); x < std::min(screen.width(), offset.first + picture.width()); ++x)
            if (matches(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return 1;
    int differing = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            differing += !matches(x, y);
    std::printf("%d %d %d %d %d %d %d\n", left, top, right - left + 1, bottom - top + 1,
                left - offset.first, top - offset.second, differing);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string_view(argv[1]) == "make")
        return make(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    if ((argc == 4 || argc == 6) && std::string_view(argv[1]) == "find")
        return find(argv[2], argv[3],
                    argc == 6 ? ScaleOf(std::atoll(argv[4]), std::atoll(argv[5])) : ViewScale());
    std::fprintf(stderr,
                 "usage: picture_on_screen make WIDTH HEIGHT FILE | find SCREEN FILE [NUM DEN]\n");
    return 2;
}
