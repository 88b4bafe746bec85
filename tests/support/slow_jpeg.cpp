// A JPEG that takes long to decode, for the window tests' long loads.
//   slow_jpeg WIDTH HEIGHT SCANS FILE
//     writes a progressive JPEG of noise in SCANS scans (190 to 379): the DC
//     of all three components, then each AC coefficient of each component on
//     its own, the first ones' bits in two steps. Every scan is a pass over
//     the whole picture.

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: slow_jpeg WIDTH HEIGHT SCANS FILE\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]), wanted = std::atoi(argv[3]);
    std::vector<jpeg_scan_info> scans{{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    int split = wanted - 190; // coefficients sent in two steps
    std::vector<jpeg_scan_info> refinements;
    for (int k = 1; k < 64; ++k)
        for (int c = 0; c < 3; ++c, --split) {
            scans.push_back({1, {c, 0, 0, 0}, k, k, 0, split > 0 ? 1 : 0});
            if (split > 0)
                refinements.push_back({1, {c, 0, 0, 0}, k, k, 1, 0});
        }
    scans.insert(scans.end(), refinements.begin(), refinements.end());
    FILE* out = std::fopen(argv[4], "wb");
    if (!out) {
        std::perror(argv[4]);
        return 1;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    info.scan_info = scans.data();
    info.num_scans = int(scans.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    unsigned seed = 1;
    for (JSAMPROW at = row.data(); info.next_scanline < info.image_height;) {
        for (JSAMPLE& sample : row)
            sample = JSAMPLE((seed = seed * 1103515245u + 12345u) >> 24);
        jpeg_write_scanlines(&info, &at, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
    return 0;
}
