// Starts the program on the page. Each query parameter of the address, name=value, becomes the
// program's arguments --name value (a parameter without a value, --name alone); the program
// reads them as the state (app/PageAddress.h).
"use strict";

// The address's parameters as they were typed. A "+" is the plus sign of a formula
// (function=1+sqrt(x)), not the blank of a submitted form that URLSearchParams reads it as;
// %XX escapes are decoded, and a part whose escapes are broken, or that holds a NUL (%00), which
// the program's arguments cannot carry, is passed on as written, so that the program names it
// as a parameter it cannot take.
const addressParameters = (search) => {
  const decoded = (text) => {
    try {
      const plain = decodeURIComponent(text);
      return plain.includes("\0") ? text : plain;
    } catch {
      return text;
    }
  };
  return search.replace(/^\?/, "").split("&").filter((part) => part !== "").map((part) => {
    const equals = part.indexOf("=");
    return equals < 0 ? [decoded(part), ""]
                      : [decoded(part.slice(0, equals)), decoded(part.slice(equals + 1))];
  });
};

// The smallest module that uses a vector value: a function that answers a v128 constant. A
// browser that validates it can compile the program, which is built with those instructions.
const simdProbe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0,  // the magic number and version 1
  1, 5, 1, 96, 0, 1, 123,  // one function type, () -> v128
  3, 2, 1, 0,  // one function of that type
  10, 22, 1, 20, 0, 253, 12, ...new Array(16).fill(0), 11,  // its body: v128.const 0, end
]);

(() => {
  const notice = document.getElementById("notice");
  const say = (text) => {
    notice.textContent = text;
    notice.hidden = !text;
  };
  if (!WebAssembly.validate(simdProbe)) {
    say("This browser is too old for the viewer: it cannot run WebAssembly's vector " +
        "instructions (SIMD), which browsers have had since 2023. A newer browser opens the page.");
    return;
  }
  const lines = [];
  createLathora({
    print: (text) => console.log(text),
    printErr: (text) => {
      lines.push(text);
      console.warn(text);
      say(lines.join("\n"));
    },
  }).then((module) => {
    globalThis.lathora = module;
    const args = [];
    for (const [name, value] of addressParameters(location.search)) {
      args.push(`--${name}`);
      if (value !== "") args.push(value);
    }
    module.callMain(args);
  });
})();
