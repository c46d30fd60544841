// The game's region layer: a small canvas over the game's, showing the part
// of the picture that changed since the game's canvas was last presented (a
// browser reads a presented canvas back whole; this one is a fraction of it).
Module.tessaruneLayer = {
  canvas: null,
  context: null,

  show: function (pixels, width, height, left, top, cssWidth, cssHeight) {
    var canvas = this.canvas || (this.canvas = document.getElementById('layer'));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // Not declared opaque: chromium's compositor then culls the canvas under
    // an opaque layer at the place mirrored top to bottom, leaving a hole.
    this.context = this.context || canvas.getContext('2d');
    var picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    this.context.putImageData(picture, 0, 0);
    var style = canvas.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = cssWidth + 'px';
    style.height = cssHeight + 'px';
    canvas.hidden = false;
  },

  hide: function () {
    if (this.canvas) this.canvas.hidden = true;
  },
};
