export default {
  code: 'ATVSV',
  nameVi: 'An toàn vệ sinh viên',
  nameEn: 'Safety reps network',
  groups: [
    {
      label: 'Mạng lưới an toàn, vệ sinh viên',
      items: [
        ['Mỗi tổ sản xuất có an toàn, vệ sinh viên được công nhận bằng quyết định', 'Every production team has a safety representative appointed by decision'],
        ['An toàn, vệ sinh viên được huấn luyện kỹ năng và hưởng phụ cấp trách nhiệm', 'Safety representatives are trained and receive a responsibility allowance'],
        ['An toàn, vệ sinh viên kiểm tra, nhắc nhở hằng ngày tại tổ và ghi chép phát hiện', 'Safety representatives check and remind their teams daily and record what they find'],
        ['Mạng lưới an toàn, vệ sinh viên sinh hoạt định kỳ với công đoàn cơ sở và bộ phận ATVSLĐ', 'The safety representatives network meets regularly with the trade union and the OSH department'],
      ],
    },
  ],
};
