/* Writes a CMYK or YCCK JPEG file with libjpeg-turbo's own encoder, from a PPM
 * picture turned into Adobe's inverted CMYK the way libjpeg-turbo's tools do it.
 * Usage: make_cmyk cmyk|ycck in.ppm out.jpg */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <jpeglib.h>

/* Black takes the share common to all three inks, and the rest is scaled to what black leaves.
   Values are stored inverted, 255 meaning no ink: pure red (255, 0, 0) has k = 0 and becomes 255,
   0, 0, 255. */
static void rgb_to_cmyk(int r, int g, int b, JSAMPLE *out) {
    double c = 1.0 - r / 255.0, m = 1.0 - g / 255.0, y = 1.0 - b / 255.0;
    double k = c < m ? c : m;
    if (y < k) k = y;
    out[3] = (JSAMPLE)(255.0 - k * 255.0 + 0.5);
    /* Pure black would divide by zero below, so it gets no coloured ink, just a black sample of 0. */
    if (k == 1.0) {
        out[0] = out[1] = out[2] = 255;
    } else {
        out[0] = (JSAMPLE)(255.0 - (c - k) / (1.0 - k) * 255.0 + 0.5);
        out[1] = (JSAMPLE)(255.0 - (m - k) / (1.0 - k) * 255.0 + 0.5);
        out[2] = (JSAMPLE)(255.0 - (y - k) / (1.0 - k) * 255.0 + 0.5);
    }
}

int main(int argc, char **argv) {
    if (argc != 4) return 2;
    FILE *in = fopen(argv[2], "rb");
    int w, h, maxval;
    if (!in || fscanf(in, "P6 %d %d %d", &w, &h, &maxval) != 3 || maxval != 255) return 1;
    /* Skips the single whitespace byte after the maximum value; left in, it would shift every
       sample by one. */
    fgetc(in);
    unsigned char *rgb = malloc((size_t)w * h * 3);
    if (fread(rgb, 3, (size_t)w * h, in) != (size_t)w * h) return 1;
    fclose(in);

    struct jpeg_compress_struct cinfo;
    struct jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    FILE *out = fopen(argv[3], "wb");
    if (!out) return 1;
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    /* Has to follow jpeg_set_defaults, which picks a colour space itself from in_color_space. Any
       argument other than "ycck" gives CMYK. */
    jpeg_set_colorspace(&cinfo, strcmp(argv[1], "ycck") == 0 ? JCS_YCCK : JCS_CMYK);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPLE *row = malloc((size_t)w * 4);
    /* jpeg_write_scanlines advances next_scanline, so the loop needs no counter. */
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned char *p = rgb + (size_t)cinfo.next_scanline * w * 3;
        for (int x = 0; x < w; ++x) rgb_to_cmyk(p[3 * x], p[3 * x + 1], p[3 * x + 2], row + 4 * x);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    /* Writes out what is still buffered, so it must come before fclose. */
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    fclose(out);
    free(row);
    free(rgb);
    return 0;
}
