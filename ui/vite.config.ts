import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig, type Plugin } from 'vite';

// The page asks for the logo at "/logo.png" and the brand module at "/assets/logo.png":
// one file in public/, emitted a second time under assets/.
function logoUnderAssets(): Plugin {
  const logo = fileURLToPath(new URL('./public/logo.png', import.meta.url));
  return {
    name: 'kestrova-logo-under-assets',
    apply: 'build',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'assets/logo.png', source: readFileSync(logo) });
    },
  };
}

// The report fonts come from the system's Roboto package at build time and are served at
// "/fonts/Roboto-Regular.ttf" and "/fonts/Roboto-Bold.ttf"; the PDF writer and the chart
// capture load them from there.
const robotoDir = '/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF';
const robotoFiles = ['Roboto-Regular.ttf', 'Roboto-Bold.ttf'];

function robotoFonts(): Plugin {
  return {
    name: 'kestrova-roboto-fonts',
    apply: 'build',
    generateBundle() {
      for (const file of robotoFiles) {
        this.emitFile({ type: 'asset', fileName: `fonts/${file}`, source: readFileSync(`${robotoDir}/${file}`) });
      }
    },
  };
}

export default defineConfig({
  base: './',
  plugins: [react(), logoUnderAssets(), robotoFonts()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 4096,
  },
});
