export default {
  code: 'CSE',
  nameVi: 'Không gian hạn chế',
  nameEn: 'Confined space',
  groups: [
    {
      label: 'Làm việc trong không gian hạn chế',
      items: [
        ['Các không gian hạn chế (bồn, bể, hầm, đường ống) được nhận diện, gắn biển cảnh báo và kiểm soát lối vào', 'Confined spaces (tanks, pits, vaults, ducts) are identified, signposted and access-controlled'],
        ['Vào không gian hạn chế phải có giấy phép, đo khí trước khi vào, người giám sát bên ngoài và phương án cứu hộ', 'Entry requires a permit, gas testing beforehand, an attendant outside and a rescue plan'],
      ],
    },
  ],
};
